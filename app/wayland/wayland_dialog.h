#pragma once

class QWindow;

// What Qt 6.4's Wayland platform cannot tell a compositor about a box: that it is
// a modal dialog of the window it is transient for, which mutter then centres over
// that window. Told through GNOME's shell extension where the compositor offers it;
// elsewhere, and off Wayland, nothing is done.
namespace wayland_dialog {

// Marks a window that has its surface and role but no frame yet.
void markModal(QWindow *window);

} // namespace wayland_dialog
