#include "system_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void SystemClipboard::place(std::string_view bytes)
{
    const QByteArray text(bytes.data(), static_cast<qsizetype>(bytes.size()));
    auto *data = new QMimeData;
    // Both names, so that a reader asking for UTF-8 text gets the same bytes as one asking for plain text.
    data->setData(QStringLiteral("text/plain"), text);
    data->setData(QStringLiteral("text/plain;charset=utf-8"), text);
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(data);
    // mimeData() asks the window system who owns the clipboard; on X11 the
    // ownership request can be refused, and Qt's own bookkeeping would not tell.
    if (clipboard->mimeData() != data)
        throw addresses::ClipboardError();
}
