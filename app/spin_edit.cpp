#include "spin_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

SpinEdit::SpinEdit(QWidget *parent) : QAbstractSpinBox(parent)
{
    setValue(0);
}

int SpinEdit::value() const
{
    QString digits = text();
    if (digits.startsWith(u'+'))
        digits.remove(0, 1);
    bool whole = false;
    const int typed = digits.toInt(&whole, 10);
    return whole ? typed : minimum_;
}

void SpinEdit::setValue(int value)
{
    lineEdit()->setText(QString::number(value));
}

int SpinEdit::clamped(int value) const
{
    return std::clamp(value, minimum_, maximum_);
}

void SpinEdit::stepBy(int steps)
{
    setValue(clamped(value() + steps));
    selectAll();
}

// A typed value outside the range still steps: the step lands on the nearest bound.
QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (value() != maximum_)
        enabled |= StepUpEnabled;
    if (value() != minimum_)
        enabled |= StepDownEnabled;
    return enabled;
}

bool SpinEdit::isAcceptedCharacter(QChar character) const
{
    if (character == u'\r')
        return false;
    return (character >= u'0' && character <= u'9') || character == u'+' || character == u'-'
           || locale().decimalPoint().contains(character) || character.unicode() < 32;
}

// Also guards pasted text, which arrives without key presses.
QValidator::State SpinEdit::validate(QString &input, int &) const
{
    const bool accepted = std::all_of(input.cbegin(), input.cend(),
                                      [this](QChar character) { return isAcceptedCharacter(character); });
    return accepted ? QValidator::Acceptable : QValidator::Invalid;
}

void SpinEdit::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString typed = event->text();
    if (enter || (!typed.isEmpty() && !isAcceptedCharacter(typed.front()))) {
        QApplication::beep();
        event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void SpinEdit::focusOutEvent(QFocusEvent *event)
{
    const int current = value();
    if (current != clamped(current))
        setValue(clamped(current));
    QAbstractSpinBox::focusOutEvent(event);
}
