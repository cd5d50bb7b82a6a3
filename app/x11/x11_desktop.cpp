/*
 * Talks to the X server over Qt's own connection and frees each reply through ReplyPointer.
 * connection() is null off X11, which is what active() tests; code that does not test it first
 * must run on X11. The atoms, fetched on first use, are shared by the property reads and writes,
 * the clipboard hand-over and the event checks. Two filters sit in Qt's native event stream, each
 * watching one window: FrameWatcher reads the frame again and passes it to its callback, and
 * ConversionAnswer ends the wait in handClipboardToManager().
 */
#include "x11_desktop.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace x11_desktop {

xcb_connection_t *connection()
{
    // Null both before the application object exists and on a platform other than X11.
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

void FreeReply::operator()(void *reply) const
{
    // xcb allocates replies with malloc, so they go back through free, not delete.
    std::free(reply);
}

xcb_atom_t internAtom(const char *name)
{
    xcb_connection_t *x = connection();
    // Sending the request and waiting for its reply in one expression makes this a full round
    // trip. The 0 lets the server create an atom it does not know yet, so XCB_ATOM_NONE is left
    // for a failed request.
    const ReplyPointer<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

bool isEvent(const QByteArray &eventType, const void *message, uint8_t type)
{
    // The type name is compared first because the cast holds only for xcb events. The mask drops
    // the top bit, which marks events sent by another client: a SelectionNotify (31) sent that way
    // arrives as 159, and 159 & 0x7f is 31 again.
    return eventType == "xcb_generic_event_t" &&
           (static_cast<const xcb_generic_event_t *>(message)->response_type & 0x7f) == type;
}

namespace {

// The atoms this file speaks, asked of the server once.
struct Atoms {
    xcb_atom_t frameExtents = internAtom("_NET_FRAME_EXTENTS");
    xcb_atom_t supported = internAtom("_NET_SUPPORTED");
    xcb_atom_t state = internAtom("_NET_WM_STATE");
    xcb_atom_t skipTaskbar = internAtom("_NET_WM_STATE_SKIP_TASKBAR");
    xcb_atom_t skipPager = internAtom("_NET_WM_STATE_SKIP_PAGER");
    xcb_atom_t clipboardManager = internAtom("CLIPBOARD_MANAGER");
    xcb_atom_t saveTargets = internAtom("SAVE_TARGETS");
};

const Atoms &atoms()
{
    // Built on the first call, which costs one round trip for each member. That call must come
    // when the connection exists, since the values are kept for the rest of the run.
    static const Atoms known;
    return known;
}

// A property of exactly Count 32-bit values.
template<std::size_t Count>
std::optional<std::array<uint32_t, Count>> readProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    xcb_connection_t *x = connection();
    // The length is asked in 32-bit units, so a Count of 4 fetches at most 16 bytes.
    const ReplyPointer<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(x, xcb_get_property(x, 0, window, property, type, 0, Count), nullptr));
    // A property that is not set comes back with type none, and one of another type with no
    // values. Both give nullopt, as does an error, for which the reply is null.
    if (!reply || reply->type != type || reply->format != 32 || reply->value_len != Count)
        return std::nullopt;
    std::array<uint32_t, Count> values{};
    std::copy_n(static_cast<const uint32_t *>(xcb_get_property_value(reply.get())), Count, values.begin());
    return values;
}

xcb_window_t rootWindow()
{
    // Read from the setup data xcb already holds, without a request; this is the root of the first
    // screen listed.
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

// Ends an event loop when the answer to a conversion request reaches the window
// that asked.
class ConversionAnswer final : public QAbstractNativeEventFilter {
public:
    ConversionAnswer(xcb_window_t requestor, QEventLoop &loop) : requestor_(requestor), loop_(loop)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~ConversionAnswer() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    // The application holds this object's address as a filter, so a copy would not be registered.
    ConversionAnswer(const ConversionAnswer &) = delete;
    ConversionAnswer &operator=(const ConversionAnswer &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (isEvent(eventType, message, XCB_SELECTION_NOTIFY) &&
            static_cast<const xcb_selection_notify_event_t *>(message)->requestor == requestor_) {
            // Whatever the answer says, it ends the wait. The flag tells this end of the loop from
            // the one the timer brings.
            answered_ = true;
            loop_.quit();
            // The event belongs to this request alone, so Qt does not get to see it.
            return true;
        }
        return false;
    }

    bool answered() const { return answered_; }

private:
    xcb_window_t requestor_;
    QEventLoop &loop_;
    bool answered_ = false;
};

// An input-only window of the program's own, for the answers to its requests.
class RequestorWindow final {
public:
    RequestorWindow() : id_(xcb_generate_id(connection()))
    {
        // X requires depth 0 and border width 0 of an input-only window, and a size of at least 1
        // by 1. The window is never mapped.
        xcb_create_window(connection(), XCB_COPY_FROM_PARENT, id_, rootWindow(), 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    }
    ~RequestorWindow() { xcb_destroy_window(connection(), id_); }
    RequestorWindow(const RequestorWindow &) = delete;
    RequestorWindow &operator=(const RequestorWindow &) = delete;

    xcb_window_t id() const { return id_; }

private:
    xcb_window_t id_;
};

xcb_window_t selectionOwner(xcb_atom_t selection)
{
    xcb_connection_t *x = connection();
    const ReplyPointer<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, selection), nullptr));
    return reply ? reply->owner : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

} // namespace

bool active()
{
    return connection() != nullptr;
}

void handClipboardToManager(std::chrono::milliseconds longest)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // active() comes first because the later tests need the connection. With no owner of the
    // CLIPBOARD_MANAGER selection there is no one to ask, and the clipboard stays as it is.
    if (!active() || !clipboard->ownsClipboard() || selectionOwner(atoms().clipboardManager) == XCB_WINDOW_NONE)
        return;
    const RequestorWindow requestor;
    // The property named is not set on the requestor: the manager is to save every target.
    xcb_convert_selection(connection(), requestor.id(), atoms().clipboardManager, atoms().saveTargets,
                          atoms().saveTargets, XCB_CURRENT_TIME);
    // xcb only queues requests; the flush sends this one before the wait begins.
    xcb_flush(connection());
    QEventLoop loop;
    // Declared after the loop it refers to, so it is destroyed, and its filter removed, before the
    // loop goes.
    const ConversionAnswer answer(requestor.id(), loop);
    // The loop is the timer's context object, so a timer still pending when the answer comes first
    // dies with the loop.
    QTimer::singleShot(longest, &loop, &QEventLoop::quit);
    // Running a nested loop rather than blocking lets Qt serve the manager's requests for the
    // content meanwhile. Other events of the program are handled here too.
    loop.exec();
    if (!answer.answered())
        clipboard->clear();
}

bool windowManagerTellsFrames()
{
    xcb_connection_t *x = connection();
    // Asks for up to 1024 atoms. A property that is not set has format 0 and so counts as no.
    const ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        x, xcb_get_property(x, 0, rootWindow(), atoms().supported, XCB_ATOM_ATOM, 0, 1024), nullptr));
    if (!reply || reply->format != 32)
        return false;
    const auto *supported = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    const auto *end = supported + reply->value_len;
    return std::find(supported, end, atoms().frameExtents) != end;
}

namespace {

// The frame the window manager has put around a top-level window, in the window's
// own pixels (fractions where the window is scaled), once it has told it.
std::optional<QMarginsF> frameExtents(const QWidget &window)
{
    // Left, right, top, bottom, in the server's pixels.
    const auto extents = readProperty<4>(window.internalWinId(), atoms().frameExtents, XCB_ATOM_CARDINAL);
    if (!extents)
        return std::nullopt;
    // The property's order differs from that of QMarginsF. Extents of 4, 4, 30, 4 at a pixel ratio
    // of 2 become left 2, top 15, right 2, bottom 2.
    const auto [left, right, top, bottom] = *extents;
    return QMarginsF(left, top, right, bottom) / window.devicePixelRatioF();
}

} // namespace

void markAsOwnedDialog(QWidget &box)
{
    if (!active())
        return;
    // Qt adds its own states (modal) to these when it maps the box.
    const std::array<xcb_atom_t, 2> states{atoms().skipTaskbar, atoms().skipPager};
    // winId() creates the native window if the box has none, so the states are there before it is
    // mapped. Appending keeps any states already listed.
    xcb_change_property(connection(), XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(box.winId()), atoms().state,
                        XCB_ATOM_ATOM, 32, states.size(), states.data());
}

// The window is held by reference and must outlive the watcher; the application object must exist
// when the watcher is made and when it is destroyed.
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
    if (!isEvent(eventType, message, XCB_PROPERTY_NOTIFY))
        return false;
    const auto *change = static_cast<const xcb_property_notify_event_t *>(message);
    if (change->window != window_.internalWinId() || change->atom != atoms().frameExtents)
        return false;
    // A notification also comes when the property is deleted. The read then gives nothing and the
    // callback is not run.
    if (const auto frame = frameExtents(window_))
        changed_(*frame);
    // Qt still gets the event, since the watcher only listens.
    return false;
}

} // namespace x11_desktop
