#include "message_box.h"

#include "message_box_texts.h"
#include "termination_signals.h"
#include "wayland/wayland_desktop.h"
#include "x11/x11_desktop.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include <memory>

namespace message_box {
namespace {

// A dialog of an icon, a message and one "OK" button; Enter, Escape and the
// close box all dismiss it.
class MessageBox final : public QDialog {
public:
    MessageBox(QWidget *parent, const QString &title, QStyle::StandardPixmap icon, const QString &text)
        : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    {
        setWindowTitle(title);
        const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        auto *iconLabel = new QLabel(this);
        iconLabel->setPixmap(style()->standardIcon(icon, nullptr, this).pixmap(iconSize, iconSize));
        iconLabel->setAlignment(Qt::AlignTop);

        auto *textLabel = new QLabel(text, this);
        textLabel->setObjectName(QStringLiteral("message"));
        textLabel->setWordWrap(true);
        textLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        textLabel->setTextFormat(Qt::PlainText);
        const int widest = screenGeometry().width() / 2;
        const int needed = textLabel->fontMetrics()
                               .boundingRect(QRect(0, 0, widest, 1 << 20), Qt::TextWordWrap, text)
                               .width();
        textLabel->setFixedWidth(std::min(needed + 1, widest));

        auto *buttons = new QDialogButtonBox(this);
        auto *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
        ok->setDefault(true);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

        auto *row = new QHBoxLayout;
        row->addWidget(iconLabel);
        row->addWidget(textLabel, 1);
        auto *column = new QVBoxLayout(this);
        column->addLayout(row);
        column->addWidget(buttons);
        column->setSizeConstraint(QLayout::SetFixedSize);
        // The text is read from its label; the same text as the box's description
        // would have a screen reader say it twice.
        setAccessibleName(title);
    }

    void execCentred()
    {
        adjustSize();
        // Placed by its frame's corner, so that Qt asks for north-west gravity: under
        // static gravity icewm tells the box a place off by its title bar, which Qt
        // then takes for the box's. The box's own frame is known only once it is on
        // screen: until then it is taken to be its owner's.
        move(centredCorner(ownerFrame()));
        std::unique_ptr<x11_desktop::FrameWatcher> frameWatcher;
        if (x11_desktop::active()) {
            x11_desktop::markAsOwnedDialog(*this);
            // The corner given as such: the frame Qt would add to a move() may be
            // older than the one just told.
            frameWatcher = std::make_unique<x11_desktop::FrameWatcher>(
                *this, [this](const QMarginsF &frame) { windowHandle()->setFramePosition(centredCorner(frame)); });
        }
        // Shown before the loop runs, so that on Wayland the box is marked modal once it
        // has its surface and role, before its first frame.
        setModal(true);
        show();
        // Elsewhere the box has its frame once it is shown.
        if (!frameWatcher)
            move(centredCorner(windowHandle()->frameMargins()));
        if (WaylandDesktop *wayland = wayland_desktop::get())
            wayland->markModal(windowHandle());
        exec();
        // Hand the keyboard back to the window, also where no window manager would.
        if (QWidget *owner = parentWidget())
            owner->activateWindow();
    }

private:
    // The corner of the whole box, frame included, centred on the screen as Windows does.
    QPoint centredCorner(const QMarginsF &frame) const
    {
        QRectF outer = QRectF(QPointF(), size()).marginsAdded(frame);
        outer.moveCenter(QRectF(screenGeometry()).center());
        return outer.topLeft().toPoint();
    }

    QMarginsF ownerFrame() const
    {
        const QWidget *owner = parentWidget();
        return owner && owner->windowHandle() ? QMarginsF(owner->windowHandle()->frameMargins()) : QMarginsF();
    }

    QRect screenGeometry() const
    {
        const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        return screen->geometry();
    }
};

void show(QWidget *parent, const QString &title, QStyle::StandardPixmap icon, const QString &text)
{
    // The program is ending: no box more.
    if (TerminationSignals::received())
        return;
    MessageBox box(parent, title, icon, text);
    box.execCentred();
}

} // namespace

void showError(QWidget *parent, const QString &text)
{
    show(parent, QString::fromUtf8(addresses::kErrorTitle), QStyle::SP_MessageBoxCritical, text);
}

void showWarning(QWidget *parent, const QString &text)
{
    show(parent, QString::fromUtf8(addresses::kWarningTitle), QStyle::SP_MessageBoxWarning, text);
}

void showUnhandledError(QWidget *parent, const std::exception &error)
{
    show(parent, applicationTitle(), QStyle::SP_MessageBoxCritical,
         QString::fromStdString(addresses::reportedErrorText(error.what())));
}

QString applicationTitle()
{
    return QString::fromStdString(addresses::applicationTitle(
        QCoreApplication::applicationFilePath().toStdString(),
        [](std::string_view text) { return QString::fromUtf8(text).toLower().toStdString(); }));
}

} // namespace message_box
