#include "accessibility.h"

#include "counter_field.h"
#include "main_window.h"
#include "per_line_spin_box.h"

#include <QAccessibleWidget>
#include <QLineEdit>

namespace accessibility {
namespace {

// The text of a line edit as Qt presents it, but as one run of attributes. Qt
// reports a run of no characters at each offset, and Orca, which splits the text
// where the runs end to read each language in its own voice, then read "40" as
// "4" and "0" as nothing.
class LineEditText : public QAccessibleTextInterface {
public:
    explicit LineEditText(QLineEdit *field) : field_(field) {}

    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    QString text(int startOffset, int endOffset) const override
    {
        return field_->text().mid(startOffset, endOffset - startOffset);
    }

    int characterCount() const override { return static_cast<int>(field_->text().size()); }
    int cursorPosition() const override { return field_->cursorPosition(); }
    void setCursorPosition(int position) override { field_->setCursorPosition(position); }

    int selectionCount() const override { return field_->hasSelectedText() ? 1 : 0; }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && field_->hasSelectedText()) {
            *startOffset = field_->selectionStart();
            *endOffset = field_->selectionEnd();
        }
    }

    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            field_->setSelection(startOffset, endOffset - startOffset);
    }

    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            field_->deselect();
    }

    // Measured from where the field shows its cursor, which takes in its frame,
    // margins and scrolling.
    QRect characterRect(int offset) const override
    {
        const QString character = text(offset, offset + 1);
        if (character.isEmpty())
            return {};
        const QFontMetrics metrics(field_->font());
        const QString shown = field_->text();
        const QRect cursor = field_->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int left = cursor.left() - metrics.horizontalAdvance(shown.left(field_->cursorPosition()))
                         + metrics.horizontalAdvance(shown.left(offset));
        return QRect(field_->mapToGlobal(QPoint(left, cursor.top())),
                     QSize(metrics.horizontalAdvance(character), cursor.height()));
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        return field_->cursorPositionAt(field_->mapFromGlobal(point));
    }

    void scrollToSubstring(int startIndex, int endIndex) override
    {
        field_->setCursorPosition(endIndex);
        field_->setCursorPosition(startIndex);
    }

protected:
    QLineEdit *field() const { return field_; }

private:
    QLineEdit *field_;
};

// A counter as Qt presents a read-only line edit, its text read whole.
class CounterFieldInterface final : public QAccessibleWidget, public LineEditText {
public:
    explicit CounterFieldInterface(CounterField *field)
        : QAccessibleWidget(field, QAccessible::EditableText), LineEditText(field)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value)
            return field()->text();
        return QAccessibleWidget::text(type);
    }
    using LineEditText::text;

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.selectableText = true;
        return state;
    }
};

// The spin control as Qt presents one, its text that of its line edit, but
// editable, as it is. Orca 48 keeps the text of a control that is not editable
// for up to two seconds, and so said the value before an Up or Down as the new one.
class PerLineSpinBoxInterface final : public QAccessibleWidget,
                                      public QAccessibleValueInterface,
                                      public LineEditText,
                                      public QAccessibleEditableTextInterface {
public:
    explicit PerLineSpinBoxInterface(PerLineSpinBox *spin)
        : QAccessibleWidget(spin, QAccessible::SpinBox), LineEditText(spin->findChild<QLineEdit *>())
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Edited as typing would: the spin control checks what its line edit takes.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        field()->setSelection(startOffset, endOffset - startOffset);
        field()->insert(text);
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value)
            return spin()->text();
        return QAccessibleWidget::text(type);
    }
    using LineEditText::text;

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        return state;
    }

    QVariant currentValue() const override { return spin()->value(); }
    void setCurrentValue(const QVariant &value) override { spin()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return spin()->maximum(); }
    QVariant minimumValue() const override { return spin()->minimum(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    PerLineSpinBox *spin() const { return static_cast<PerLineSpinBox *>(widget()); }
};

// Called for each class of an object, most derived first, before Qt's own factory.
QAccessibleInterface *createInterface(const QString &className, QObject *object)
{
    // A plain widget at the top reaches a screen reader as a filler, which it
    // neither announces as a window nor reads the title of.
    if (className == QLatin1String(MainWindow::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    if (className == QLatin1String(CounterField::staticMetaObject.className()))
        return new CounterFieldInterface(static_cast<CounterField *>(object));
    if (className == QLatin1String(PerLineSpinBox::staticMetaObject.className()))
        return new PerLineSpinBoxInterface(static_cast<PerLineSpinBox *>(object));
    return nullptr;
}

} // namespace

void installInterfaces()
{
    QAccessible::installFactory(createInterface);
}

} // namespace accessibility
