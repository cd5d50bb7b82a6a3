#include "accessibility.h"

#include "counter_field.h"
#include "main_window.h"

#include <QAccessibleWidget>

namespace accessibility {
namespace {

// A counter as Qt presents a read-only line edit, but with its text as one run
// of attributes. Qt reports a run of no characters at each offset, and Orca, which
// splits the text where the runs end to read each language in its own voice,
// then reads "40" as "4" and "0" as nothing.
class CounterFieldInterface final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit CounterFieldInterface(CounterField *field) : QAccessibleWidget(field, QAccessible::EditableText) {}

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

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.selectableText = true;
        return state;
    }

    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    QString text(int startOffset, int endOffset) const override
    {
        return field()->text().mid(startOffset, endOffset - startOffset);
    }

    int characterCount() const override { return static_cast<int>(field()->text().size()); }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }

    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && field()->hasSelectedText()) {
            *startOffset = field()->selectionStart();
            *endOffset = field()->selectionEnd();
        }
    }

    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            field()->setSelection(startOffset, endOffset - startOffset);
    }

    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            field()->deselect();
    }

    // Measured from where the field shows its cursor, which takes in its frame,
    // margins and scrolling.
    QRect characterRect(int offset) const override
    {
        const QString character = text(offset, offset + 1);
        if (character.isEmpty())
            return {};
        const QFontMetrics metrics(field()->font());
        const QString shown = field()->text();
        const QRect cursor = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int left = cursor.left() - metrics.horizontalAdvance(shown.left(field()->cursorPosition()))
                         + metrics.horizontalAdvance(shown.left(offset));
        return QRect(field()->mapToGlobal(QPoint(left, cursor.top())),
                     QSize(metrics.horizontalAdvance(character), cursor.height()));
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }

    void scrollToSubstring(int startIndex, int endIndex) override
    {
        field()->setCursorPosition(endIndex);
        field()->setCursorPosition(startIndex);
    }

private:
    CounterField *field() const { return static_cast<CounterField *>(widget()); }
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
    return nullptr;
}

} // namespace

void installInterfaces()
{
    QAccessible::installFactory(createInterface);
}

} // namespace accessibility
