/*
 * Reads and writes the window manager's properties on X11 windows over the connection Qt already
 * holds. Property names become atoms once, on first use, and both the requests and the event
 * filter use them. FrameWatcher waits for a change of its window's frame property, then has
 * frameExtents() read and scale the new value for the callback. Off X11 the connection is null:
 * markAsOwnedDialog() then does nothing, while the frame queries expect a caller that is on X11.
 */
#include "x11_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace x11_window {
namespace {

xcb_connection_t *connection()
{
    // qGuiApp is tested first, so a call before the application object exists gives null.
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template<typename Reply>
using ReplyPointer = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t internAtom(const char *name)
{
    xcb_connection_t *x = connection();
    // With the error pointer null, a failed request shows only as a null reply.
    const ReplyPointer<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The atoms this file speaks, asked of the server once.
struct Atoms {
    xcb_atom_t frameExtents = internAtom("_NET_FRAME_EXTENTS");
    xcb_atom_t supported = internAtom("_NET_SUPPORTED");
    xcb_atom_t state = internAtom("_NET_WM_STATE");
    xcb_atom_t skipTaskbar = internAtom("_NET_WM_STATE_SKIP_TASKBAR");
    xcb_atom_t skipPager = internAtom("_NET_WM_STATE_SKIP_PAGER");
};

const Atoms &atoms()
{
    // Kept until the program ends, so the first call must find a working connection.
    static const Atoms known;
    return known;
}

// The 32-bit values of a property, up to a count.
template<std::size_t Count>
std::optional<std::array<uint32_t, Count>> readProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    xcb_connection_t *x = connection();
    const ReplyPointer<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(x, xcb_get_property(x, 0, window, property, type, 0, Count), nullptr));
    // Fewer than Count values are refused as well, so a caller can unpack the whole array without
    // checking its length.
    if (!reply || reply->type != type || reply->format != 32 || reply->value_len != Count)
        return std::nullopt;
    std::array<uint32_t, Count> values{};
    std::copy_n(static_cast<const uint32_t *>(xcb_get_property_value(reply.get())), Count, values.begin());
    return values;
}

xcb_window_t rootWindow()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

} // namespace

bool active()
{
    return connection() != nullptr;
}

bool windowManagerTellsFrames()
{
    xcb_connection_t *x = connection();
    const ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        x, xcb_get_property(x, 0, rootWindow(), atoms().supported, XCB_ATOM_ATOM, 0, 1024), nullptr));
    // Format is 0 when the root window lacks the property; only 32-bit items may be read as atoms
    // below.
    if (!reply || reply->format != 32)
        return false;
    const auto *supported = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    const auto *end = supported + reply->value_len;
    return std::find(supported, end, atoms().frameExtents) != end;
}

std::optional<QMarginsF> frameExtents(const QWidget &window)
{
    // Left, right, top, bottom, in the server's pixels.
    const auto extents = readProperty<4>(window.internalWinId(), atoms().frameExtents, XCB_ATOM_CARDINAL);
    // internalWinId() does not create a native window. Without one it is 0, the server answers
    // with an error, and the result is nullopt.
    if (!extents)
        return std::nullopt;
    const auto [left, right, top, bottom] = *extents;
    // Left and right frame the top value here, unlike in the property. At a ratio of 1.5, extents
    // of 3, 3, 36, 3 give left 2, top 24, right 2, bottom 2.
    return QMarginsF(left, top, right, bottom) / window.devicePixelRatioF();
}

void markAsOwnedDialog(QWidget &box)
{
    if (!active())
        return;
    // Qt adds its own states (modal) to these when it maps the box.
    const std::array<xcb_atom_t, 2> states{atoms().skipTaskbar, atoms().skipPager};
    // The size counts 32-bit items, not bytes: two atoms. The request is only queued here, ahead
    // of the later one that maps the box on the same connection.
    xcb_change_property(connection(), XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(box.winId()), atoms().state,
                        XCB_ATOM_ATOM, 32, states.size(), states.data());
}

// The callback runs inside Qt's event dispatch, and the watched window must live longer than the
// watcher.
FrameWatcher::FrameWatcher(const QWidget &window, std::function<void(const QMarginsF &)> changed)
    : window_(window), changed_(std::move(changed))
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

FrameWatcher::~FrameWatcher()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool FrameWatcher::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    // Filters see native events of other kinds too; the cast below is valid for this one only.
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *change = static_cast<const xcb_property_notify_event_t *>(message);
    // Compares with the current native id each time, so the watcher follows the widget if its
    // native window is created anew.
    if (change->window != window_.internalWinId() || change->atom != atoms().frameExtents)
        return false;
    if (const auto frame = frameExtents(window_))
        changed_(*frame);
    return false;
}

} // namespace x11_window
