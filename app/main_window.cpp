#include "main_window.h"

#include "ui_main_window.h"

#include "accessibility.h"
#include "copy_run.h"
#include "message_box.h"
#include "start_up.h"
#include "system_clipboard.h"
#include "warning_prompt.h"
#include "x11/x11_desktop.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

constexpr QSize kDesignedOuterSize(441, 337);

// The heading, the buttons and the done notice stand out in bold, larger than the
// default font.
QFont emphasisFont(const QFont &defaultFont, int pixelSize)
{
    QFont bold = defaultFont;
    bold.setPixelSize(pixelSize);
    bold.setBold(true);
    return bold;
}

// Sizes a label to its text as its size hint would, with one layout of the text. The
// size hint lays the text out three times (for the preferred, the one-line and the
// narrowest size), all alike for a label that does not wrap, and text layout is most
// of what building the window costs. Holds for labels without wrap, margin, indent,
// frame or mnemonic, as all of this window's are.
void fitToText(QLabel &label)
{
    // The extent QLabel lays a text out in, wide enough never to wrap.
    constexpr int kLayoutExtent = 2000;
    const Qt::Alignment alignment = QStyle::visualAlignment(label.layoutDirection(), label.alignment());
    const int flags = alignment & ~(Qt::AlignHCenter | Qt::AlignVCenter);
    label.resize(label.fontMetrics().boundingRect(QRect(0, 0, kLayoutExtent, kLayoutExtent), flags, label.text()).size());
}

} // namespace

MainWindow::MainWindow(std::string listPath, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::MainWindow>()), listPath_(std::move(listPath))
{
    accessibility::installInterfaces();
    ui->setupUi(this);
    const QFont bold = emphasisFont(font(), 13);
    ui->heading->setFont(bold);
    ui->copyButton->setFont(bold);
    ui->exitButton->setFont(bold);
    // The done notice gets its face and size when it is shown: loading a face is a
    // good part of what building the window costs, and nothing else uses that one.
    for (QLabel *label : findChildren<QLabel *>())
        if (label != ui->doneNotice)
            fitToText(*label);
    move(designedFrame().topLeft());
    if (x11_desktop::active())
        frameWatcher_ = std::make_unique<x11_desktop::FrameWatcher>(*this, [this](const QMarginsF &frame) { fitFrame(frame); });
}

MainWindow::~MainWindow() = default;

void MainWindow::showTotal(std::int64_t total)
{
    ui->totalCounter->setText(QString::number(total));
    ui->remainingCounter->setText(QString::number(total));
}

void MainWindow::showProgress(std::int64_t read, std::int64_t remaining)
{
    ui->readCounter->setText(QString::number(read));
    ui->remainingCounter->setText(QString::number(remaining));
}

void MainWindow::showLinesCopied(std::int64_t lines)
{
    ui->linesCopiedCounter->setText(QString::number(lines));
    fitToText(*ui->linesCopiedCounter); // grows to the right as the number gets longer
}

void MainWindow::showDone()
{
    ui->doneNotice->setFont(emphasisFont(font(), 19));
    fitToText(*ui->doneNotice);
    ui->doneNotice->setVisible(true);
    ui->exitButton->setEnabled(true);
    ui->exitButton->setVisible(true);
    // Told with the focus that moves to the exit button, so that a screen reader
    // says it as the window shows it; a notice that takes no focus is not spoken.
    ui->exitButton->setAccessibleDescription(ui->doneNotice->text());
    // Only the exit button is left to press. Focused before the copy button goes,
    // which would hand the focus to the spin control, and a screen reader would
    // announce that on the way.
    ui->exitButton->setFocus();
    ui->copyButton->setEnabled(false);
    ui->copyButton->setVisible(false);
}

void MainWindow::endWithError(const std::string &message)
{
    message_box::showError(this, QString::fromStdString(message));
    close();
}

// The outer size, centred on the desktop.
QRect MainWindow::designedFrame() const
{
    const QRect desktop = screen()->virtualGeometry();
    const int left = std::max(0, (desktop.width() - kDesignedOuterSize.width()) / 2);
    const int top = std::max(0, (desktop.height() - kDesignedOuterSize.height()) / 2);
    return QRect(desktop.topLeft() + QPoint(left, top), kDesignedOuterSize);
}

// The designed frame holds the window manager's frame, which is known only once
// it has framed the window: the inside is what is left.
void MainWindow::fitFrame(const QMarginsF &frame)
{
    if (std::exchange(framePlaced_, true))
        return;
    const QRect inside = QRectF(designedFrame()).marginsRemoved(frame).toRect();
    const bool resized = inside.size() != size();
    setGeometry(inside);
    // An X window manager gives the new size a moment later, often after telling
    // the old one once more.
    if (resized && x11_desktop::active())
        awaitedSize_ = inside.size();
}

void MainWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (shownBefore_)
        return;
    shownBefore_ = true;
    // Scaled, Qt 6.4 hints an unset base size as -2 x -2, and fluxbox then grows
    // the window to 65534 x 65534.
    windowHandle()->setBaseSize(QSize(0, 0));
    windowHandle()->installEventFilter(this);
    // On Wayland the compositor activates a window only once it has a picture.
    if (x11_desktop::active()) {
        setUpdatesEnabled(false);
        QTimer::singleShot(kFirstPaintWaitMs, this, &MainWindow::allowPainting);
    }
    activateWindow();
    QTimer::singleShot(kActivationWaitMs, this, &MainWindow::checkAddressFileOnce);
}

void MainWindow::allowPainting()
{
    if (updatesEnabled())
        return;
    setUpdatesEnabled(true);
    // The window is marked for painting from its showing, which makes update() a no-op.
    QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest));
}

void MainWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        startUpOncePlaced();
}

// The sizes the window system tells the window, which the widget's own resize
// events do not show: it takes the size it asks for at once.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle() && event->type() == QEvent::Resize &&
        static_cast<QResizeEvent *>(event)->size() == awaitedSize_) {
        awaitedSize_ = QSize();
        startUpOncePlaced();
    }
    return QWidget::eventFilter(watched, event);
}

// The start-up check runs at the first activation, but not before the window has
// the size it was placed at: painted with the counts before, it would be painted
// again at that size.
void MainWindow::startUpOncePlaced()
{
    if (isActiveWindow() && !awaitedSize_.isValid() && !addressFileChecked_)
        QMetaObject::invokeMethod(this, &MainWindow::checkAddressFileOnce, Qt::QueuedConnection);
}

void MainWindow::checkAddressFileOnce()
{
    if (std::exchange(addressFileChecked_, true))
        return;
    // Where the window manager tells no frames, the frame is known by now if there is one.
    if (!x11_desktop::active() || !x11_desktop::windowManagerTellsFrames())
        fitFrame(windowHandle()->frameMargins());
    // Painted with the counts, before any error box shows over the window.
    allowPainting();
    checkAddressFile();
}

void MainWindow::checkAddressFile()
{
    message_box::runReportingErrors(this, [this] { total_ = addresses::checkAddressFile(listPath_, *this); });
}

void MainWindow::copyToClipboard()
{
    // Leaving the spin control corrects a typed value to the range before the run reads it.
    ui->copyButton->setFocus();
    const addresses::RunStart start{total_, ui->addressesPerLine->value()};
    try {
        message_box::runReportingErrors(this, [this, &start] {
            SystemClipboard clipboard;
            WarningPrompt prompt(this);
            addresses::copyAddressFile(listPath_, start, *this, clipboard, prompt);
        });
    } catch (const WarningPrompt::ProgramEnding &) {
        // The run ends with the program, its last line on the clipboard.
    }
}

void MainWindow::exitProgram()
{
    close();
}
