/*
 * Keeps the number solely as the line edit's text: value() parses it on each call and setValue()
 * writes it back without clamping. Key presses and validation share one acceptance test, while
 * stepping and losing focus hand the text to spin_rules and store the number that comes back.
 */
#include "spin_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

std::u16string_view unitsOf(QStringView text)
{
    return {text.utf16(), static_cast<std::size_t>(text.size())};
}

} // namespace

namespace spin_rules = addresses::spin_rules;

SpinEdit::SpinEdit(QWidget *parent) : QAbstractSpinBox(parent)
{
    setValue(minimum());
}

int SpinEdit::value() const
{
    return spin_rules::valueFromText(unitsOf(text()));
}

void SpinEdit::setValue(int value)
{
    lineEdit()->setText(QString::number(value));
}

void SpinEdit::stepBy(int steps)
{
    setValue(spin_rules::steppedValue(unitsOf(text()), steps));
    selectAll();
}

// A typed value outside the range still steps: the step lands on the nearest bound.
QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    // Tested with != so that a number outside the range can step both ways: with bounds 0 and 99,
    // a typed 150 enables both directions, 99 only down.
    if (value() != maximum())
        enabled |= StepUpEnabled;
    if (value() != minimum())
        enabled |= StepDownEnabled;
    return enabled;
}

bool SpinEdit::isAcceptedText(QStringView text) const
{
    const QString decimalSeparator = locale().decimalPoint();
    return spin_rules::isAcceptedText(unitsOf(text), unitsOf(decimalSeparator));
}

// Also guards pasted text, which arrives without key presses.
QValidator::State SpinEdit::validate(QString &input, int &) const
{
    return isAcceptedText(input) ? QValidator::Acceptable : QValidator::Invalid;
}

void SpinEdit::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter || !isAcceptedText(event->text())) {
        QApplication::beep();
        // Accepted, or the refused key would travel on to the parent widget.
        event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void SpinEdit::focusOutEvent(QFocusEvent *event)
{
    // Corrected before the base handler emits editingFinished, so listeners read the corrected
    // value.
    if (const auto correction = spin_rules::correctionOnLeaving(unitsOf(text())))
        setValue(*correction);
    QAbstractSpinBox::focusOutEvent(event);
}
