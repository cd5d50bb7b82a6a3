#include "wayland_desktop.h"
#include "wayland_dialog.h"
#include "wayland_selection.h"

namespace {

// The module's side of the desktop: the Wayland code the program reaches through it.
class ModuleDesktop final : public WaylandDesktop {
public:
    void prepareSelection() override { wayland_selection::prepare(); }
    bool placeSelection(addresses::ClipboardLine line) override { return wayland_selection::place(std::move(line)); }
    void markModal(QWindow *window) override { wayland_dialog::markModal(window); }
};

} // namespace

extern "C" __attribute__((visibility("default"))) WaylandDesktop &pastrelWaylandDesktop()
{
    static ModuleDesktop desktop;
    return desktop;
}
