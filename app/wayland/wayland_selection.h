#pragma once

#include "user_interface.h"

// The Wayland clipboard spoken to directly over Qt's own connection. Qt's plugin
// re-encodes text/plain and cannot tell when the compositor refuses the selection.
namespace wayland_selection {

// WaylandDesktop::prepareSelection().
void prepare();

// WaylandDesktop::placeSelection().
bool place(addresses::ClipboardLine line);

} // namespace wayland_selection
