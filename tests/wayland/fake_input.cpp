// Keys and clicks for the KWin tests through KWin's fake input, one device for the
// whole run. Reads "key NAME" (Return, Escape, space, Tab) and "click X Y" (output
// pixels) lines from standard input and answers "pressed" or "clicked" once the
// compositor has them.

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

// The fake input state of a key or button.
constexpr std::uint32_t kReleased = 0;
constexpr std::uint32_t kPressed = 1;

const std::map<std::string, std::uint32_t> kKeys{
    {"Return", KEY_ENTER}, {"Escape", KEY_ESC}, {"space", KEY_SPACE}, {"Tab", KEY_TAB}};

void announce(void *data, wl_registry *registry, std::uint32_t name, const char *interface, std::uint32_t)
{
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0)
        *static_cast<org_kde_kwin_fake_input **>(data) = static_cast<org_kde_kwin_fake_input *>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
}

void withdraw(void *, wl_registry *, std::uint32_t) {}

const wl_registry_listener registryListener{announce, withdraw};

// Carries out one command line; answers what to print, or nothing for a line it does not know.
std::string perform(org_kde_kwin_fake_input *input, const std::string &line)
{
    std::istringstream command(line);
    std::string verb;
    command >> verb;
    if (verb == "key") {
        std::string name;
        command >> name;
        const auto key = kKeys.find(name);
        if (key == kKeys.end())
            return {};
        for (std::uint32_t state : {kPressed, kReleased})
            org_kde_kwin_fake_input_keyboard_key(input, key->second, state);
        return "pressed";
    }
    std::uint32_t x = 0, y = 0;
    if (verb != "click" || !(command >> x >> y))
        return {};
    org_kde_kwin_fake_input_pointer_motion_absolute(input, wl_fixed_from_int(static_cast<int>(x)),
                                                    wl_fixed_from_int(static_cast<int>(y)));
    for (std::uint32_t state : {kPressed, kReleased})
        org_kde_kwin_fake_input_button(input, BTN_LEFT, state);
    return "clicked";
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
    org_kde_kwin_fake_input_authenticate(input, "Pastrel tests", "keys and clicks for the program under test");
    wl_display_roundtrip(display);
    std::cout << "ready" << std::endl;

    std::string line;
    while (std::getline(std::cin, line)) {
        const std::string answer = perform(input, line);
        if (answer.empty()) {
            std::cerr << "unknown command: " << line << '\n';
            return 2;
        }
        if (wl_display_roundtrip(display) < 0) {
            std::cerr << "the compositor closed the connection\n";
            return 1;
        }
        std::cout << answer << std::endl;
    }
    org_kde_kwin_fake_input_destroy(input);
    wl_display_disconnect(display);
    return 0;
}
