#pragma once

#include <QLineEdit>

// One of the window's counters: a read-only line edit, whose value can be selected
// and copied, and which a screen reader is given through its own interface
// (accessibility.h), since it is made read-only only after Qt has first asked for one.
class CounterField final : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;
};
