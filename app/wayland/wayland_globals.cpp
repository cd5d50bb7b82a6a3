#include "wayland_globals.h"

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <algorithm>
#include <cstring>

namespace wayland_globals {
namespace {

// The global looked for, and what was bound of it.
struct Wanted final {
    const wl_interface &interface;
    std::uint32_t highestVersion;
    void *bound = nullptr;
};

void announce(void *data, wl_registry *registry, std::uint32_t name, const char *interface, std::uint32_t version)
{
    auto *wanted = static_cast<Wanted *>(data);
    if (!wanted->bound && std::strcmp(interface, wanted->interface.name) == 0)
        wanted->bound = wl_registry_bind(registry, name, &wanted->interface, std::min(version, wanted->highestVersion));
}

void withdraw(void *, wl_registry *, std::uint32_t) {}

const wl_registry_listener registryListener{announce, withdraw};

} // namespace

void *qtResource(const char *name)
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    return native ? native->nativeResourceForIntegration(name) : nullptr;
}

void *bind(const wl_interface &interface, std::uint32_t highestVersion)
{
    auto *display = static_cast<wl_display *>(qtResource("wl_display"));
    if (!display)
        return nullptr;
    // The registry's answer comes on a queue of its own, so that the round trip
    // runs none of Qt's handlers.
    wl_event_queue *queue = wl_display_create_queue(display);
    auto *wrapper = static_cast<wl_display *>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(wrapper), queue);
    wl_registry *registry = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    Wanted wanted{interface, highestVersion};
    wl_registry_add_listener(registry, &registryListener, &wanted);
    wl_display_roundtrip_queue(display, queue);
    wl_registry_destroy(registry);
    // The bound object's events go to the queue Qt dispatches.
    if (wanted.bound)
        wl_proxy_set_queue(static_cast<wl_proxy *>(wanted.bound), nullptr);
    wl_event_queue_destroy(queue);
    return wanted.bound;
}

} // namespace wayland_globals
