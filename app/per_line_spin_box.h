#pragma once

#include "spin_rules.h"

#include <QAbstractSpinBox>

// The addresses-per-line spin control: the core's spin rules over Qt's key, paste
// and focus events. Any number may be typed; it is corrected to the range only
// when the focus leaves.
class PerLineSpinBox final : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(int minimum READ minimum CONSTANT)
    Q_PROPERTY(int maximum READ maximum CONSTANT)
    Q_PROPERTY(int value READ value WRITE setValue)

public:
    explicit PerLineSpinBox(QWidget *parent = nullptr);

    // Also what the accessible value interface tells a screen reader.
    int minimum() const { return addresses::spin_rules::kLowest; }
    int maximum() const { return addresses::spin_rules::kHighest; }
    int value() const;
    void setValue(int value);

    void stepBy(int steps) override;
    QValidator::State validate(QString &input, int &pos) const override;

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool isAcceptedText(QStringView text) const;
};
