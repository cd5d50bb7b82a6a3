#include "system_clipboard.h"
#include "wayland/wayland_desktop.h"
#include "x11/x11_desktop.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <xcb/xcb.h>

#include <deque>

namespace {

const QString kBytesType = QStringLiteral("text/plain");
const QString kTextType = QStringLiteral("text/plain;charset=utf-8");

// Qt's X11 clipboard serves UTF8_STRING, STRING, TEXT and text/plain all from
// the "text/plain" data, and makes STRING and TEXT Latin-1 from it read as UTF-8.
// The requests it is about to serve pass here first and tell which form each wants.
class X11Requests final : public QAbstractNativeEventFilter {
public:
    enum class Form { Bytes, Text, Latin1Bytes };

    // Null unless the program runs on X11.
    static X11Requests *instance()
    {
        static X11Requests *const requests = install();
        return requests;
    }

    // The form for Qt's next read of the "text/plain" data; the bytes when no request is known.
    Form nextForm()
    {
        if (pending_.empty())
            return Form::Bytes;
        const xcb_atom_t target = pending_.front();
        pending_.pop_front();
        if (target == XCB_ATOM_STRING || target == text_)
            return Form::Latin1Bytes;
        return target == utf8String_ ? Form::Text : Form::Bytes;
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (!x11_desktop::isEvent(eventType, message, XCB_SELECTION_REQUEST))
            return false;
        const auto *request = static_cast<const xcb_selection_request_event_t *>(message);
        pending_.clear();
        if (request->selection != clipboard_)
            return false;
        if (request->target == multiple_)
            addMultipleTargets(request->requestor, request->property);
        else
            addTarget(request->target);
        return false;
    }

private:
    explicit X11Requests(xcb_connection_t *connection)
        : connection_(connection), clipboard_(x11_desktop::internAtom("CLIPBOARD")),
          multiple_(x11_desktop::internAtom("MULTIPLE")), utf8String_(x11_desktop::internAtom("UTF8_STRING")),
          text_(x11_desktop::internAtom("TEXT")), bytesType_(x11_desktop::internAtom("text/plain"))
    {
    }

    static X11Requests *install()
    {
        xcb_connection_t *connection = x11_desktop::connection();
        if (!connection || !QAbstractEventDispatcher::instance())
            return nullptr;
        auto *requests = new X11Requests(connection);
        QAbstractEventDispatcher::instance()->installNativeEventFilter(requests);
        return requests;
    }

    // Only the types Qt serves from the "text/plain" data read it.
    void addTarget(xcb_atom_t target)
    {
        if (target == utf8String_ || target == XCB_ATOM_STRING || target == text_ || target == bytesType_)
            pending_.push_back(target);
    }

    // A MULTIPLE request names its targets in pairs with their properties, which Qt serves in order.
    void addMultipleTargets(xcb_window_t requestor, xcb_atom_t property)
    {
        constexpr std::uint32_t kLongestList = 1024;
        const x11_desktop::ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, requestor, property, XCB_ATOM_ANY, 0, kLongestList), nullptr));
        if (!reply || reply->format != 32)
            return;
        const auto *pairs = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
        const int count = xcb_get_property_value_length(reply.get()) / 4;
        for (int i = 0; i + 1 < count; i += 2)
            addTarget(pairs[i]);
    }

    xcb_connection_t *connection_;
    xcb_atom_t clipboard_, multiple_, utf8String_, text_, bytesType_;
    std::deque<xcb_atom_t> pending_;
};

// Clipboard content that owns the line and lends it to Qt without a copy; the
// clipboard deletes it when something else takes its place.
class ClipboardLineMimeData final : public QMimeData {
public:
    explicit ClipboardLineMimeData(addresses::ClipboardLine line) : line_(std::move(line)) {}

    QStringList formats() const override { return {kBytesType, kTextType}; }

protected:
    QVariant retrieveData(const QString &type, QMetaType) const override
    {
        if (type == kTextType)
            return lent(line_.text());
        if (type != kBytesType)
            return {};
        X11Requests *requests = X11Requests::instance();
        switch (requests ? requests->nextForm() : X11Requests::Form::Bytes) {
        case X11Requests::Form::Text:
            return lent(line_.text());
        case X11Requests::Form::Latin1Bytes:
            // Read back as UTF-8 and made Latin-1 by Qt, these give the bytes exactly.
            return QString::fromLatin1(lent(line_.bytes())).toUtf8();
        case X11Requests::Form::Bytes:
            break;
        }
        return lent(line_.bytes());
    }

private:
    static QByteArray lent(const std::string &bytes)
    {
        return QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }

    addresses::ClipboardLine line_;
};

} // namespace

void SystemClipboard::place(addresses::ClipboardLine line)
{
    if (wayland_desktop::active()) {
        WaylandDesktop *wayland = wayland_desktop::get();
        if (!wayland || !wayland->placeSelection(std::move(line)))
            throw addresses::ClipboardError();
        return;
    }
    // Watching begins before the line is offered: the first request may come at once.
    X11Requests::instance();
    auto *data = new ClipboardLineMimeData(std::move(line));
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(data);
    // mimeData() asks the window system who owns the clipboard; on X11 the
    // ownership request can be refused, and Qt's own bookkeeping would not tell.
    if (clipboard->mimeData() != data)
        throw addresses::ClipboardError();
}
