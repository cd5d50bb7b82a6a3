#pragma once

#include <cstdint>

struct wl_interface;

// Qt's own Wayland connection and the compositor's globals on it.
namespace wayland_globals {

// One of the objects Qt's Wayland platform names ("wl_display", "wl_seat",
// "serial"); null where the program does not run on Wayland.
void *qtResource(const char *name);

// Binds the compositor's global of this interface, at most at the version given;
// null where it offers none. Qt's own events are not dispatched meanwhile.
void *bind(const wl_interface &interface, std::uint32_t highestVersion);

} // namespace wayland_globals
