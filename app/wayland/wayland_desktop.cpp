#include "wayland_desktop.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <dlfcn.h>

namespace wayland_desktop {
namespace {

WaylandDesktop *load()
{
    // Where the installation puts the module, from the program's own folder.
    const QByteArray path = (QCoreApplication::applicationDirPath() + u'/' + QStringLiteral(PASTREL_WAYLAND_MODULE)).toLocal8Bit();
    // Never unloaded: the clipboard it serves outlives every window.
    void *module = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    auto *entry = module ? reinterpret_cast<decltype(&pastrelWaylandDesktop)>(dlsym(module, "pastrelWaylandDesktop")) : nullptr;
    if (!entry) {
        qWarning("cannot load the Wayland module: %s", dlerror());
        return nullptr;
    }
    return &entry();
}

} // namespace

bool active()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

WaylandDesktop *get()
{
    if (!active())
        return nullptr;
    static WaylandDesktop *const desktop = load();
    return desktop;
}

} // namespace wayland_desktop
