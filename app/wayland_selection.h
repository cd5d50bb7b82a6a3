#pragma once

#include <string>

// The Wayland clipboard spoken to directly over Qt's own connection. Qt's plugin
// re-encodes text/plain and cannot tell when the compositor refuses the selection.
namespace wayland_selection {

// Whether the program runs on Qt's Wayland platform.
bool active();

// Offers the bytes, unchanged, under every text type; answers whether the
// compositor made them the selection.
bool place(std::string bytes);

} // namespace wayland_selection
