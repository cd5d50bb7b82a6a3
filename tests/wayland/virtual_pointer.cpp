// Clicks for the Wayland tests: one virtual pointer kept for the whole run, so the
// compositor and the clients see a single device. Reads "click X Y" lines (output
// pixels) from standard input and answers "clicked" once the compositor has them.

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// The globals this client needs, taken from the registry.
struct Globals final {
    wl_seat *seat = nullptr;
    zwlr_virtual_pointer_manager_v1 *pointerManager = nullptr;
};

void announce(void *data, wl_registry *registry, std::uint32_t name, const char *interface, std::uint32_t)
{
    auto *globals = static_cast<Globals *>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat)
        globals->seat = static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        globals->pointerManager = static_cast<zwlr_virtual_pointer_manager_v1 *>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
}

void withdraw(void *, wl_registry *, std::uint32_t) {}

const wl_registry_listener registryListener{announce, withdraw};

std::uint32_t nowMs()
{
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void click(zwlr_virtual_pointer_v1 *pointer, std::uint32_t x, std::uint32_t y, std::uint32_t width,
           std::uint32_t height)
{
    // A move to where the cursor already is sends the client no motion, and it would
    // press where it last saw the pointer, so the cursor comes in from beside.
    for (std::uint32_t towards : {x + 1, x}) {
        zwlr_virtual_pointer_v1_motion_absolute(pointer, nowMs(), towards, y, width, height);
        zwlr_virtual_pointer_v1_frame(pointer);
    }
    for (auto state : {WL_POINTER_BUTTON_STATE_PRESSED, WL_POINTER_BUTTON_STATE_RELEASED}) {
        zwlr_virtual_pointer_v1_button(pointer, nowMs(), BTN_LEFT, state);
        zwlr_virtual_pointer_v1_frame(pointer);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " OUTPUT_WIDTH OUTPUT_HEIGHT\n";
        return 2;
    }
    const auto width = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
    const auto height = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));

    wl_display *display = wl_display_connect(nullptr);
    if (!display) {
        std::cerr << "cannot connect to the Wayland display\n";
        return 1;
    }
    Globals globals;
    wl_registry_add_listener(wl_display_get_registry(display), &registryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.seat || !globals.pointerManager) {
        std::cerr << "the compositor offers no seat or no virtual pointer\n";
        return 1;
    }
    auto *pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.pointerManager, globals.seat);
    wl_display_roundtrip(display);
    std::cout << "ready" << std::endl;

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream command(line);
        std::string verb;
        std::uint32_t x = 0, y = 0;
        if (!(command >> verb >> x >> y) || verb != "click") {
            std::cerr << "unknown command: " << line << '\n';
            return 2;
        }
        click(pointer, x, y, width, height);
        if (wl_display_roundtrip(display) < 0) {
            std::cerr << "the compositor closed the connection\n";
            return 1;
        }
        std::cout << "clicked" << std::endl;
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_disconnect(display);
    return 0;
}
