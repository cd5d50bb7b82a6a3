/*
 * Drives the spin control with keys, insertions, focus changes and arrow clicks, and checks both
 * the text it shows and the value it reports. The two can differ: accepted text stays as typed, in
 * range or not, until focus leaves or a step is made, and text that is no whole number reads as 1.
 * Each test builds its own Fixture, which starts at 15, the top of the range from 1 to 15.
 */
#include "per_line_spin_box.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionSpinBox>
#include <QVBoxLayout>
#include <QtTest>

// The spin control in a dialog with a default button, next to another control to take the focus.
class PerLineSpinBoxTest final : public QObject {
    Q_OBJECT

private:
    // The dialog is declared first because the initialisers of the other two members take it as
    // parent; it also deletes them.
    struct Fixture {
        QDialog dialog;
        PerLineSpinBox *spin = new PerLineSpinBox(&dialog);
        QPushButton *other = new QPushButton(QStringLiteral("other"), &dialog);
        Fixture()
        {
            auto *layout = new QVBoxLayout(&dialog);
            layout->addWidget(spin);
            layout->addWidget(other);
            // An Enter that the spin control let through would click this button, which
            // enterIsRefused watches for.
            other->setDefault(true);
            spin->setValue(15);
            dialog.show();
            spin->setFocus();
        }
        QLineEdit *edit() const { return spin->findChild<QLineEdit *>(); }
        void type(const QString &keys)
        {
            // Without this the keys would join the 15 already there.
            edit()->clear();
            QTest::keyClicks(spin, keys);
        }
        void leave() { other->setFocus(); } // needs the dialog active for focus events
    };

    // Taken from the locale, so that the rows also hold where 1.5 is written 1,5.
    static QString decimalPoint() { return QLocale().decimalPoint(); }

private slots:
    void typing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("value");
        QTest::newRow("in range") << "7" << "7" << 7;
        QTest::newRow("above range, not corrected while typed") << "99" << "99" << 99;
        QTest::newRow("letters refused") << "1a2" << "12" << 12;
        QTest::newRow("space refused") << "1 2" << "12" << 12;
        QTest::newRow("plus sign") << "+7" << "+7" << 7;
        QTest::newRow("minus sign") << "-3" << "-3" << -3;
        QTest::newRow("decimal separator, not whole") << "1" + decimalPoint() + "5" << "1" + decimalPoint() + "5" << 1;
        QTest::newRow("signs only") << "+-" << "+-" << 1;
        // Above 2147483647, the largest 32-bit int, so it reads as 1 while the text stays.
        QTest::newRow("beyond 32 bits") << "99999999999" << "99999999999" << 1;
    }

    void typing()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, value);
        Fixture fixture;
        fixture.type(typed);
        QCOMPARE(fixture.spin->text(), shown);
        QCOMPARE(fixture.spin->value(), value);
    }

    // Return is the main key and Enter the keypad's. Neither may correct the 99, click the default
    // button or close the dialog.
    void enterIsRefused()
    {
        Fixture fixture;
        QSignalSpy clicks(fixture.other, &QPushButton::clicked);
        fixture.type(QStringLiteral("99"));
        QTest::keyClick(fixture.spin, Qt::Key_Return);
        QTest::keyClick(fixture.spin, Qt::Key_Enter);
        QCOMPARE(fixture.spin->text(), QStringLiteral("99"));
        QCOMPARE(clicks.count(), 0);
        QVERIFY(fixture.dialog.isVisible());
    }

    void pastedTextIsChecked()
    {
        Fixture fixture;
        fixture.edit()->clear();
        // insert() puts the text through the editor's validator as a paste does, and a refusal
        // drops the whole insertion.
        fixture.edit()->insert(QStringLiteral("abc"));
        QCOMPARE(fixture.spin->text(), QString());
        fixture.edit()->insert(QStringLiteral("12"));
        QCOMPARE(fixture.spin->text(), QStringLiteral("12"));
    }

    // A tab gets in with pasted text; white space is no part of a whole number.
    void pastedTabMakesNoWholeNumber()
    {
        Fixture fixture;
        fixture.edit()->clear();
        fixture.edit()->insert(QStringLiteral("\t5"));
        QCOMPARE(fixture.spin->text(), QStringLiteral("\t5"));
        QCOMPARE(fixture.spin->value(), 1);
    }

    // Whole numbers out of range go to the nearer bound once focus leaves, so +20 shows as 15.
    // Text that is not a whole number is left as typed.
    void leavingClampsToTheRange_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("value");
        QTest::newRow("above") << "99" << "15" << 15;
        QTest::newRow("signed above") << "+20" << "15" << 15;
        QTest::newRow("zero") << "0" << "1" << 1;
        QTest::newRow("negative") << "-3" << "1" << 1;
        QTest::newRow("in range") << "7" << "7" << 7;
        QTest::newRow("not whole stays, reads as 1") << "2" + decimalPoint() + "5" << "2" + decimalPoint() + "5" << 1;
        QTest::newRow("empty stays, reads as 1") << "" << "" << 1;
    }

    void leavingClampsToTheRange()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, value);
        Fixture fixture;
        // Qt sends focus events only within an active window; without the wait, leave() might not
        // trigger the clamping.
        QVERIFY(QTest::qWaitForWindowActive(&fixture.dialog));
        fixture.spin->setFocus();
        fixture.type(typed);
        fixture.leave();
        QCOMPARE(fixture.spin->text(), shown);
        QCOMPARE(fixture.spin->value(), value);
    }

    void stepsStopAtTheBounds_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("value");
        QTest::newRow("up at 15") << "15" << int(Qt::Key_Up) << 15;
        QTest::newRow("up at 14") << "14" << int(Qt::Key_Up) << 15;
        QTest::newRow("down at 1") << "1" << int(Qt::Key_Down) << 1;
        QTest::newRow("down at 2") << "2" << int(Qt::Key_Down) << 1;
        QTest::newRow("up from typed 99") << "99" << int(Qt::Key_Up) << 15;
        // The step comes before the clamp: 99 - 1 = 98, then 15. Clamping first would give 14.
        QTest::newRow("down from typed 99") << "99" << int(Qt::Key_Down) << 15;
        QTest::newRow("up from typed 0") << "0" << int(Qt::Key_Up) << 1;
    }

    void stepsStopAtTheBounds()
    {
        QFETCH(QString, start);
        QFETCH(int, key);
        QFETCH(int, value);
        Fixture fixture;
        fixture.type(start);
        QTest::keyClick(fixture.spin, Qt::Key(key));
        QCOMPARE(fixture.spin->value(), value);
        QCOMPARE(fixture.spin->text(), QString::number(value));
    }

    void arrowButtonsStep()
    {
        Fixture fixture;
        // Asks the style where the arrow lies and clicks its centre. The option is filled by hand
        // because initStyleOption() is protected.
        const auto arrow = [&](QStyle::SubControl button) {
            QStyleOptionSpinBox option;
            option.initFrom(fixture.spin);
            option.frame = true;
            option.buttonSymbols = fixture.spin->buttonSymbols();
            option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
            option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
            const QRect rect = fixture.spin->style()->subControlRect(QStyle::CC_SpinBox, &option, button, fixture.spin);
            QTest::mouseClick(fixture.spin, Qt::LeftButton, {}, rect.center());
        };
        // From 15 the click up changes nothing, two down give 13, and one up gives 14.
        arrow(QStyle::SC_SpinBoxUp);
        QCOMPARE(fixture.spin->value(), 15);
        arrow(QStyle::SC_SpinBoxDown);
        arrow(QStyle::SC_SpinBoxDown);
        QCOMPARE(fixture.spin->value(), 13);
        arrow(QStyle::SC_SpinBoxUp);
        QCOMPARE(fixture.spin->value(), 14);
    }
};

QTEST_MAIN(PerLineSpinBoxTest)
#include "per_line_spin_box_test.moc"
