#pragma once

#include "user_interface.h"

// The Wayland clipboard spoken to directly over Qt's own connection. Qt's plugin
// re-encodes text/plain and cannot tell when the compositor refuses the selection.
namespace wayland_selection {

// Whether the program runs on Qt's Wayland platform.
bool active();

// Gives the program its own data device for the whole run. Called before the first
// window shows: mutter sends the selection only to the devices a program had when
// the keyboard focus entered it.
void prepare();

// Offers the line's bytes as text/plain and its text as text/plain;charset=utf-8;
// answers whether the compositor made them the selection.
bool place(addresses::ClipboardLine line);

} // namespace wayland_selection
