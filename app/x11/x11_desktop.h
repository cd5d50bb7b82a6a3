#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

class QByteArray;
class QWidget;

// What the program tells an X11 desktop and learns from it beyond what Qt does:
// its window manager's frames and dialogs, and the clipboard's hand-over to a
// clipboard manager.
namespace x11_desktop {

// Whether the program runs on an X server.
bool active();

// Qt's own connection to the X server; null off X11.
xcb_connection_t *connection();

// A reply from the X server, which the caller frees.
struct FreeReply {
    void operator()(void *reply) const;
};
template<typename Reply>
using ReplyPointer = std::unique_ptr<Reply, FreeReply>;

// The atom of that name, asked of the server.
xcb_atom_t internAtom(const char *name);

// Whether a native event Qt passes on is an X event of that type.
bool isEvent(const QByteArray &eventType, const void *message, uint8_t type);

// Whether the window manager tells each window its frame (_NET_FRAME_EXTENTS).
bool windowManagerTellsFrames();

// Marks a box not yet shown as a dialog that belongs to its owner's taskbar entry:
// no taskbar or pager lists it on its own.
void markAsOwnedDialog(QWidget &box);

// Asks a running clipboard manager to take over the clipboard the program owns, and
// answers the manager's requests for the content for at most the time given. A
// manager that does not answer in time is left with what it took by itself, and the
// clipboard is given up, so that Qt does not wait for it again at exit.
void handClipboardToManager(std::chrono::milliseconds longest);

// Calls back each time the window manager tells a top-level window a new frame.
class FrameWatcher final : public QAbstractNativeEventFilter {
public:
    FrameWatcher(const QWidget &window, std::function<void(const QMarginsF &)> changed);
    ~FrameWatcher() override;
    FrameWatcher(const FrameWatcher &) = delete;
    FrameWatcher &operator=(const FrameWatcher &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    const QWidget &window_;
    std::function<void(const QMarginsF &)> changed_;
};

} // namespace x11_desktop
