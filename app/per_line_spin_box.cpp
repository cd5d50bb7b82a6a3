/*
 * Spin control that keeps its number only as the text of its line edit: reading parses that text,
 * and setting rewrites it. Key presses and edited text go through one shared text check. A typed
 * number can stay out of range until a step or the loss of focus replaces it.
 */
#include "per_line_spin_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

std::u16string_view unitsOf(QStringView text)
{
    // Borrows the characters without copying, so the string behind the view must outlive the
    // result.
    return {text.utf16(), static_cast<std::size_t>(text.size())};
}

} // namespace

namespace spin_rules = addresses::spin_rules;

PerLineSpinBox::PerLineSpinBox(QWidget *parent) : QAbstractSpinBox(parent)
{
    setValue(minimum());
}

int PerLineSpinBox::value() const
{
    return spin_rules::valueFromText(unitsOf(text()));
}

void PerLineSpinBox::setValue(int value)
{
    // Written as given, with no clamping here.
    lineEdit()->setText(QString::number(value));
}

void PerLineSpinBox::stepBy(int steps)
{
    setValue(spin_rules::steppedValue(unitsOf(text()), steps));
    selectAll();
}

// A typed value outside the range still steps: the step lands on the nearest bound.
QAbstractSpinBox::StepEnabled PerLineSpinBox::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (value() != maximum())
        enabled |= StepUpEnabled;
    if (value() != minimum())
        enabled |= StepDownEnabled;
    return enabled;
}

bool PerLineSpinBox::isAcceptedText(QStringView text) const
{
    const QString decimalSeparator = locale().decimalPoint();
    return spin_rules::isAcceptedText(unitsOf(text), unitsOf(decimalSeparator));
}

// Also guards pasted text, which arrives without key presses.
QValidator::State PerLineSpinBox::validate(QString &input, int &) const
{
    return isAcceptedText(input) ? QValidator::Acceptable : QValidator::Invalid;
}

void PerLineSpinBox::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter || !isAcceptedText(event->text())) {
        QApplication::beep();
        // Accepted so that the refused key does not travel on to the parent widget.
        event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void PerLineSpinBox::focusOutEvent(QFocusEvent *event)
{
    // Corrected before the base class handles the event, since that emits editingFinished.
    if (const auto correction = spin_rules::correctionOnLeaving(unitsOf(text())))
        setValue(*correction);
    QAbstractSpinBox::focusOutEvent(event);
}
