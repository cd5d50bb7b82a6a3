/*
 * Runs the main window: it adapts the widgets to the interface the copy run works through, counts
 * the address file's lines at start-up and starts a run on a button click. The first show arms a
 * timer, and start-up follows from that timer or from the window's activation, whichever comes
 * first; both lead to startUpOnce(), where a flag lets one through.
 */
#include "tform1.h"

#include "ui_tform1.h"

#include "address_file.h"
#include "message_box.h"
#include "system_clipboard.h"
#include "warning_prompt.h"

#include <QScreen>
#include <QWindow>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

constexpr QSize kDesignedOuterSize(441, 337);
// Without a window manager no activation may ever arrive; the start-up check
// must run all the same.
constexpr int kActivationWaitMs = 500;

} // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::TForm1>())
{
    // Must come first: the labels searched for below exist only once this has built them.
    ui->setupUi(this);
    for (QLabel *label : findChildren<QLabel *>())
        label->adjustSize();
    centreOnDesktop();
}

TForm1::~TForm1() = default;

QWidget *TForm1::widget(addresses::Control control) const
{
    using addresses::Control;
    switch (control) {
    case Control::Edit1:
        return ui->Edit1;
    case Control::Edit2:
        return ui->Edit2;
    case Control::Edit3:
        return ui->Edit3;
    case Control::Label7:
        return ui->Label7;
    case Control::Label8:
        return ui->Label8;
    case Control::Button1:
        return ui->Button1;
    case Control::Button2:
        return ui->Button2;
    }
    Q_UNREACHABLE();
}

// Only for edits and labels: a button is neither, so the second cast would give null.
std::string TForm1::text(addresses::Control control) const
{
    QWidget *target = widget(control);
    if (auto *edit = qobject_cast<QLineEdit *>(target))
        return edit->text().toStdString();
    return qobject_cast<QLabel *>(target)->text().toStdString();
}

void TForm1::setText(addresses::Control control, const std::string &text)
{
    const QString value = QString::fromStdString(text);
    QWidget *target = widget(control);
    if (auto *edit = qobject_cast<QLineEdit *>(target)) {
        edit->setText(value);
        return;
    }
    auto *label = qobject_cast<QLabel *>(target);
    label->setText(value);
    label->adjustSize(); // grows to the right as the number gets longer
}

int TForm1::spinEdit1Value() const
{
    return ui->SpinEdit1->value();
}

void TForm1::setEnabled(addresses::Control control, bool enabled)
{
    widget(control)->setEnabled(enabled);
}

void TForm1::setVisible(addresses::Control control, bool visible)
{
    widget(control)->setVisible(visible);
}

void TForm1::centreOnDesktop()
{
    const QRect desktop = screen()->virtualGeometry();
    // On a 1920 by 1080 desktop this gives left 739 and top 371; on one smaller than the window, 0
    // keeps the top left corner in view.
    const int left = std::max(0, (desktop.width() - kDesignedOuterSize.width()) / 2);
    const int top = std::max(0, (desktop.height() - kDesignedOuterSize.height()) / 2);
    move(desktop.topLeft() + QPoint(left, top));
}

// The designed size includes the frame, which is only known once the window manager has framed the window.
void TForm1::fitFrameToDesignedSize()
{
    const QMargins frame = windowHandle()->frameMargins();
    // resize() sets the size without the frame: margins of 1 left, right and below and 30 above
    // leave 439 by 306.
    resize(kDesignedOuterSize.shrunkBy(frame));
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (shownBefore_)
        return;
    shownBefore_ = true;
    activateWindow();
    QTimer::singleShot(kActivationWaitMs, this, &TForm1::startUpOnce);
}

void TForm1::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Queued, so that start-up, which may show a box or close the window, runs from the event loop
    // and not inside this handler.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !startUpDone_)
        QMetaObject::invokeMethod(this, &TForm1::startUpOnce, Qt::QueuedConnection);
}

void TForm1::startUpOnce()
{
    // The flag is set before the work starts, so an activation or the timer arriving while an
    // error box is open cannot start it again.
    if (std::exchange(startUpDone_, true))
        return;
    fitFrameToDesignedSize();
    StartUp();
}

void TForm1::StartUp()
{
    message_box::runReportingErrors(this, [this] {
        using addresses::Control;
        if (!addresses::fileExists(addresses::kAddressFileName)) {
            message_box::showError(this, QStringLiteral("Файл 'E-mails.txt' не найден!"));
            close();
            return;
        }
        const std::int64_t count = addresses::countLines(addresses::kAddressFileName);
        setText(Control::Edit1, std::to_string(count));
        setText(Control::Edit3, std::to_string(count));
        // An empty file still shows 0 in both fields before the error, whereas a missing one
        // leaves them untouched.
        if (count == 0) {
            message_box::showError(this, QStringLiteral("Файл 'E-mails.txt' пустой!"));
            close();
        }
    });
}

void TForm1::Button1Click()
{
    // Leaving the spin control corrects a typed value to the range before the run reads it.
    ui->Button1->setFocus();
    message_box::runReportingErrors(this, [this] {
        const auto file = addresses::openFile(addresses::kAddressFileName);
        SystemClipboard clipboard;
        WarningPrompt prompt(this);
        // The file, clipboard and prompt live for this one run; the prompt's ProgramEnding passes
        // out through this call and ends the run early.
        addresses::copyRun(*file, *this, clipboard, prompt);
    });
}

void TForm1::Button2Click()
{
    close();
}
