#pragma once

#include "user_interface.h"

class QWindow;

// What the program says to a Wayland compositor beyond what Qt does: the clipboard,
// spoken to directly over Qt's own connection, and the boxes' modal mark. Built into
// a module of its own that only a run on Wayland loads, so that a run on X11 neither
// loads nor relocates libwayland.
class WaylandDesktop {
public:
    // Gives the program its own data device for the whole run. Called before the
    // first window shows: mutter sends the selection only to the devices a program
    // had when the keyboard focus entered it.
    virtual void prepareSelection() = 0;

    // Offers the line's bytes as text/plain and its text as text/plain;charset=utf-8;
    // answers whether the compositor made them the selection.
    virtual bool placeSelection(addresses::ClipboardLine line) = 0;

    // Marks a box that has its surface and role but no frame yet as a modal dialog of
    // the window it is transient for, where the compositor understands it.
    virtual void markModal(QWindow *window) = 0;

protected:
    ~WaylandDesktop() = default;
};

// The module's one entry point.
extern "C" WaylandDesktop &pastrelWaylandDesktop();

namespace wayland_desktop {

// Whether the program runs on Qt's Wayland platform.
bool active();

// The module's desktop, loaded on first use; null off Wayland, and where the module
// cannot be loaded, which is told on the standard error.
WaylandDesktop *get();

} // namespace wayland_desktop
