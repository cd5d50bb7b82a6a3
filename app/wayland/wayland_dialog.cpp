#include "wayland_dialog.h"
#include "wayland_globals.h"

#include "gtk-shell-client-protocol.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

namespace wayland_dialog {

void markModal(QWindow *window)
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    auto *surface = static_cast<wl_surface *>(native ? native->nativeResourceForWindow("surface", window) : nullptr);
    if (!surface)
        return;
    static gtk_shell1 *const shell = static_cast<gtk_shell1 *>(wayland_globals::bind(gtk_shell1_interface, 1));
    if (!shell)
        return;
    // The mark stays with the surface; the first version has no request to let go
    // of it, and nothing more is said through it.
    gtk_surface1 *mark = gtk_shell1_get_gtk_surface(shell, surface);
    gtk_surface1_set_modal(mark);
    gtk_surface1_destroy(mark);
}

} // namespace wayland_dialog
