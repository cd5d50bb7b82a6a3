// Keys for the KWin tests through KWin's fake input, one device for the whole run.
// Reads "key NAME" lines (Return, Escape, space) from standard input and answers
// "pressed" once the compositor has the key.

#include "fake-input-client-protocol.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstring>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace {

// The fake input states of a key.
constexpr std::uint32_t kReleased = 0;
constexpr std::uint32_t kPressed = 1;

const std::map<std::string, std::uint32_t> kKeys{
    {"Return", KEY_ENTER}, {"Escape", KEY_ESC}, {"space", KEY_SPACE}};

void announce(void *data, wl_registry *registry, std::uint32_t name, const char *interface, std::uint32_t)
{
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0)
        *static_cast<org_kde_kwin_fake_input **>(data) = static_cast<org_kde_kwin_fake_input *>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
}

void withdraw(void *, wl_registry *, std::uint32_t) {}

const wl_registry_listener registryListener{announce, withdraw};

// The key a command line names, if it is one.
const std::uint32_t *keyOf(const std::string &line)
{
    std::istringstream command(line);
    std::string verb, name;
    if (!(command >> verb >> name) || verb != "key")
        return nullptr;
    const auto key = kKeys.find(name);
    return key == kKeys.end() ? nullptr : &key->second;
}

} // namespace

int main()
{
    wl_display *display = wl_display_connect(nullptr);
    if (!display) {
        std::cerr << "cannot connect to the Wayland display\n";
        return 1;
    }
    org_kde_kwin_fake_input *input = nullptr;
    wl_registry_add_listener(wl_display_get_registry(display), &registryListener, &input);
    wl_display_roundtrip(display);
    if (!input) {
        std::cerr << "the compositor offers no fake input\n";
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(input, "Pastrel tests", "keys for the program under test");
    wl_display_roundtrip(display);
    std::cout << "ready" << std::endl;

    std::string line;
    while (std::getline(std::cin, line)) {
        const std::uint32_t *key = keyOf(line);
        if (!key) {
            std::cerr << "unknown command: " << line << '\n';
            return 2;
        }
        for (std::uint32_t state : {kPressed, kReleased})
            org_kde_kwin_fake_input_keyboard_key(input, *key, state);
        if (wl_display_roundtrip(display) < 0) {
            std::cerr << "the compositor closed the connection\n";
            return 1;
        }
        std::cout << "pressed" << std::endl;
    }
    org_kde_kwin_fake_input_destroy(input);
    wl_display_disconnect(display);
    return 0;
}
