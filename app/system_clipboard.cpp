#include "system_clipboard.h"
#include "wayland_selection.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// Clipboard content that owns its bytes and lends them to Qt without a copy;
// the clipboard deletes it when something else takes its place.
class OwnedText final : public QMimeData {
public:
    explicit OwnedText(std::string bytes) : bytes_(std::move(bytes))
    {
        const auto text = QByteArray::fromRawData(bytes_.data(), static_cast<qsizetype>(bytes_.size()));
        // Both names, so that a reader asking for UTF-8 text gets the same bytes as one asking for plain text.
        setData(QStringLiteral("text/plain"), text);
        setData(QStringLiteral("text/plain;charset=utf-8"), text);
    }

private:
    std::string bytes_;
};

} // namespace

void SystemClipboard::place(std::string bytes)
{
    if (wayland_selection::active()) {
        if (!wayland_selection::place(std::move(bytes)))
            throw addresses::ClipboardError();
        return;
    }
    auto *data = new OwnedText(std::move(bytes));
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(data);
    // mimeData() asks the window system who owns the clipboard; on X11 the
    // ownership request can be refused, and Qt's own bookkeeping would not tell.
    if (clipboard->mimeData() != data)
        throw addresses::ClipboardError();
}
