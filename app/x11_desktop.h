#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>

#include <chrono>
#include <functional>
#include <optional>

class QWidget;

// What the program tells an X11 desktop and learns from it beyond what Qt does:
// its window manager's frames and dialogs, and the clipboard's hand-over to a
// clipboard manager.
namespace x11_desktop {

// Whether the program runs on an X server.
bool active();

// Whether the window manager tells each window its frame (_NET_FRAME_EXTENTS).
bool windowManagerTellsFrames();

// The frame the window manager has put around a top-level window, in the window's
// own pixels (fractions where the window is scaled), once it has told it.
std::optional<QMarginsF> frameExtents(const QWidget &window);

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
