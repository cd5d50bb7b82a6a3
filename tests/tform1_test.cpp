/*
 * Drives the form through key presses and mouse clicks and reads the outcome from its widgets,
 * found by object name. A test runs in a temporary folder made the current one, where the form
 * looks for its list, so the list is written before the form is shown. Message boxes hold up the
 * code that opens them; a watcher made before the form answers them and records their title, text
 * and the clipboard contents. Data functions feed the layout, text, font and file tables, and
 * other tests follow whole copy runs.
 */
#include "application.h"
#include "copy_run.h"
#include "message_box.h"
#include "modal_box_watcher.h"
#include "spin_edit.h"
#include "tform1.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

#include <sys/stat.h>

namespace {

// The watcher notes a box as its title, a bar and its text.
const QString kNotFound = QStringLiteral("Error|Файл 'E-mails.txt' не найден!");
const QString kEmpty = QStringLiteral("Error|Файл 'E-mails.txt' пустой!");

// Numbers start at 1, so crLfLines(2) holds user1 and user2; a count of 0 gives an empty list.
QByteArray crLfLines(int count)
{
    QByteArray content;
    for (int i = 1; i <= count; ++i)
        content += "user" + QByteArray::number(i) + "@example.org\r\n";
    return content;
}

} // namespace

class TForm1Test final : public QObject {
    Q_OBJECT

private:
    // Usable between init() and cleanup(), while folder_ is set.
    QString filePath() const { return folder_->filePath(QStringLiteral("E-mails.txt")); }
    // Opening for writing cuts an existing file to nothing but keeps it the same file, so a second
    // call changes the list in place. The data is flushed when the QFile goes out of scope.
    void writeFile(const QByteArray &content) const
    {
        QFile file(filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The search goes through nested children, which finds the edits and labels inside GroupBox1
    // as well. A wrong name or type gives null.
    template<typename T>
    T *control(TForm1 &form, const char *name) const
    {
        return form.findChild<T *>(QString::fromLatin1(name));
    }
    // The wording comes from the program's own function, so the tests check which line is
    // announced and not how.
    static QString prompt(int line)
    {
        return QStringLiteral("Warning|") + QString::fromStdString(addresses::pastePromptText(line));
    }
    void setAddressesPerLine(TForm1 &form, const QString &typed)
    {
        auto *spin = control<SpinEdit>(form, "SpinEdit1");
        spin->setFocus();
        // Without clearing, typing 3 after the initial 15 would make 153.
        spin->findChild<QLineEdit *>()->clear();
        QTest::keyClicks(spin, typed);
    }
    // The prompts wait inside the handling of the click, so this returns when the whole run is
    // over and callers can compare at once. A watcher must be there to answer.
    void clickButton1(TForm1 &form)
    {
        QTest::mouseClick(control<QWidget>(form, "Button1"), Qt::LeftButton);
    }
    // Button1 gives way to Label8 and Button2 when the run is done. Use it only while the form is
    // on screen, since in a hidden form isVisible() is false for all of them.
    void expectDone(TForm1 &form, bool done)
    {
        QCOMPARE(control<QWidget>(form, "Button1")->isVisible(), !done);
        QCOMPARE(control<QWidget>(form, "Button1")->isEnabled(), !done);
        QCOMPARE(control<QWidget>(form, "Label8")->isVisible(), done);
        QCOMPARE(control<QWidget>(form, "Button2")->isVisible(), done);
        QCOMPARE(control<QWidget>(form, "Button2")->isEnabled(), done);
    }
    // In order: total in the file, read, left, lines copied.
    QStringList counters(TForm1 &form)
    {
        return {control<QLineEdit>(form, "Edit1")->text(), control<QLineEdit>(form, "Edit2")->text(),
                control<QLineEdit>(form, "Edit3")->text(), control<QLabel>(form, "Label7")->text()};
    }
    // Shows the window and waits until the start-up check has finished.
    void startUp(TForm1 &form, ModalBoxWatcher &watcher, bool expectBox)
    {
        form.show();
        // Without a box the sign of completion is a total other than 0. A list that counts to 0
        // therefore has to be awaited through its box, or the wait runs out.
        if (expectBox)
            QTRY_VERIFY(!watcher.seen.isEmpty());
        else
            QTRY_VERIFY(control<QLineEdit>(form, "Edit1")->text() != u"0");
        // Leaves time for what follows the box or the count, such as the form closing itself.
        QTest::qWait(50);
    }

    std::unique_ptr<QTemporaryDir> folder_;
    QString previousFolder_;

private slots:
    void initTestCase()
    {
        // Tests close their windows one after another; by default, closing the last one would ask
        // the application to quit.
        QApplication::setQuitOnLastWindowClosed(false);
        prepareApplication();
    }

    void init()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        previousFolder_ = QDir::currentPath();
        QDir::setCurrent(folder_->path());
    }

    void cleanup()
    {
        // The process leaves the folder before it is deleted, so that the current folder still
        // exists for the next test.
        QDir::setCurrent(previousFolder_);
        folder_.reset();
    }

    void layout_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("Button1") << "TForm1" << QRect(125, 231, 181, 35);
        QTest::newRow("SpinEdit1") << "TForm1" << QRect(209, 46, 42, 22);
        QTest::newRow("GroupBox1") << "TForm1" << QRect(20, 80, 196, 111);
        QTest::newRow("Edit1") << "GroupBox1" << QRect(100, 25, 71, 21);
        QTest::newRow("Edit2") << "GroupBox1" << QRect(100, 45, 71, 21);
        QTest::newRow("Edit3") << "GroupBox1" << QRect(100, 65, 71, 21);
        QTest::newRow("Button2") << "TForm1" << QRect(180, 270, 66, 25);
        // In the label rows only the position is compared; the zero size is a filler.
        QTest::newRow("Label1") << "TForm1" << QRect(16, 8, 0, 0);
        QTest::newRow("Label2") << "TForm1" << QRect(18, 49, 0, 0);
        QTest::newRow("Label6") << "TForm1" << QRect(235, 85, 0, 0);
        QTest::newRow("Label7") << "TForm1" << QRect(345, 85, 0, 0);
        QTest::newRow("Label8") << "TForm1" << QRect(95, 200, 0, 0);
        QTest::newRow("Label3") << "GroupBox1" << QRect(15, 30, 0, 0);
        QTest::newRow("Label4") << "GroupBox1" << QRect(15, 50, 0, 0);
        QTest::newRow("Label5") << "GroupBox1" << QRect(15, 70, 0, 0);
    }

    // Labels keep their place and size themselves to their text.
    void layout()
    {
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        TForm1 form;
        // The row's name is also the widget's object name; texts() and fonts() look their widgets
        // up in the same way.
        auto *widget = form.findChild<QWidget *>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(widget);
        // Geometry counts from the parent, so the right numbers under a wrong parent would put the
        // widget elsewhere.
        QCOMPARE(widget->parentWidget()->objectName(), parent);
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            QCOMPARE(label->pos(), geometry.topLeft());
            QCOMPARE(label->size(), label->sizeHint());
        } else {
            QCOMPARE(widget->geometry(), geometry);
        }
    }

    void labelsStayClearOfTheirControls()
    {
        TForm1 form;
        // right() is the last pixel column inside the label, so a value below the control's x
        // means no overlap. Both sides must have the same parent for the numbers to compare.
        QVERIFY(control<QLabel>(form, "Label2")->geometry().right() < control<QWidget>(form, "SpinEdit1")->x());
        // Edit1 stands for the three fields, which share x = 100 inside GroupBox1.
        for (const char *name : {"Label3", "Label4", "Label5"})
            QVERIFY2(control<QLabel>(form, name)->geometry().right() < control<QWidget>(form, "Edit1")->x(), name);
        QVERIFY(control<QLabel>(form, "Label6")->geometry().right() < control<QLabel>(form, "Label7")->x());
        QVERIFY(control<QLabel>(form, "Label1")->geometry().right() < form.width());
        QVERIFY(control<QLabel>(form, "Label8")->geometry().right() < form.width());
    }

    void texts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("Label1") << "Программа копирует E-mail адреса строками в буфер" << "";
        QTest::newRow("Label2") << "Количество E-mail адресов в строке :" << "";
        QTest::newRow("Label3") << "всего в файле:" << "";
        QTest::newRow("Label4") << "прочитано:" << "";
        QTest::newRow("Label5") << "осталось:" << "";
        QTest::newRow("Label6") << "Строк скопировано :" << "";
        QTest::newRow("Label7") << "0" << "";
        QTest::newRow("Label8") << "Все строки скопированы!" << "";
        QTest::newRow("Button1") << "Копировать в буфер" << "Копировать строку адресов в буфер";
        QTest::newRow("Button2") << "Выход" << "";
        QTest::newRow("SpinEdit1") << "15" << "Рекомендую 15";
        QTest::newRow("GroupBox1") << "Количество адресов" << "";
        QTest::newRow("Edit1") << "0" << "";
        QTest::newRow("Edit2") << "0" << "";
        QTest::newRow("Edit3") << "0" << "";
    }

    void texts()
    {
        QFETCH(QString, text);
        QFETCH(QString, toolTip);
        TForm1 form;
        QWidget *widget = form.findChild<QWidget *>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(widget);
        QString shown;
        // QWidget has no common text property, so the types are tried in turn. A type not covered
        // leaves shown empty and fails its row, as the rows all expect some text.
        if (auto *label = qobject_cast<QLabel *>(widget))
            shown = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            shown = button->text();
        else if (auto *edit = qobject_cast<QLineEdit *>(widget))
            shown = edit->text();
        else if (auto *box = qobject_cast<QGroupBox *>(widget))
            shown = box->title();
        else if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
            shown = spin->text();
        QCOMPARE(shown, text);
        QCOMPARE(widget->toolTip(), toolTip);
    }

    void fonts_data()
    {
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::newRow("Label1") << 13 << true;
        QTest::newRow("Button1") << 13 << true;
        QTest::newRow("Button2") << 13 << true;
        QTest::newRow("Label8") << 19 << true;
        for (const char *name : {"Label2", "Label3", "Label7", "Edit1", "SpinEdit1", "GroupBox1"})
            QTest::newRow(name) << 11 << false;
    }

    void fonts()
    {
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        TForm1 form;
        QWidget *widget = form.findChild<QWidget *>(QString::fromLatin1(QTest::currentDataTag()));
        // The form is not shown here, and a style may settle the font only when the widget is
        // polished.
        widget->ensurePolished();
        // QFontInfo describes the font really found, not the one asked for, so a machine that
        // substitutes another family fails here.
        const QFontInfo font(widget->font());
        QCOMPARE(font.family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(font.pixelSize(), pixelSize);
        QCOMPARE(font.bold(), bold);
    }

    void initialState()
    {
        TForm1 form;
        // isVisibleTo() tells whether the widget would show once the form does; isVisible() would
        // be false for everything in a form not yet shown.
        QVERIFY(!control<QLabel>(form, "Label8")->isVisibleTo(&form));
        QVERIFY(!control<QWidget>(form, "Button2")->isVisibleTo(&form));
        QVERIFY(!control<QWidget>(form, "Button2")->isEnabled());
        QVERIFY(control<QWidget>(form, "Button1")->isVisibleTo(&form));
        for (const char *name : {"Edit1", "Edit2", "Edit3"}) {
            QVERIFY(control<QLineEdit>(form, name)->isReadOnly());
            // Read-only fields still take focus by Tab and by click, so their numbers can be
            // selected and copied.
            QCOMPARE(control<QLineEdit>(form, name)->focusPolicy(), Qt::StrongFocus);
        }
        auto *spin = control<SpinEdit>(form, "SpinEdit1");
        QCOMPARE(spin->value(), 15);
        QCOMPARE(spin->minimum(), 1);
        QCOMPARE(spin->maximum(), 15);
        QCOMPARE(form.windowTitle(), QStringLiteral("Pastrel"));
        QVERIFY(!form.windowIcon().isNull());
        // The extra parentheses keep the macro from splitting its argument at the commas of the
        // list.
        QCOMPARE(form.windowIcon().availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
    }

    void tabOrderAndBuddies()
    {
        writeFile(crLfLines(3));
        ModalBoxWatcher watcher;
        TForm1 form;
        startUp(form, watcher, false);
        QStringList visited;
        // Five stops and a sixth look, which shows that the order wraps round.
        for (int i = 0; i < 6; ++i) {
            QWidget *focus = QApplication::focusWidget();
            // Focus may rest on the line edit inside the spin box, so the name is taken from the
            // spin box around it.
            if (qobject_cast<QAbstractSpinBox *>(focus->parentWidget()))
                focus = focus->parentWidget();
            visited << focus->objectName();
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        // Button2 is hidden until the run is done, so Tab wraps to Button1.
        QCOMPARE(visited, (QStringList{"Button1", "SpinEdit1", "Edit1", "Edit2", "Edit3", "Button1"}));
        QCOMPARE(control<QLabel>(form, "Label2")->buddy(), control<QWidget>(form, "SpinEdit1"));
        QCOMPARE(control<QLabel>(form, "Label3")->buddy(), control<QWidget>(form, "Edit1"));
        QCOMPARE(control<QLabel>(form, "Label4")->buddy(), control<QWidget>(form, "Edit2"));
        QCOMPARE(control<QLabel>(form, "Label5")->buddy(), control<QWidget>(form, "Edit3"));
    }

    void sizeAndPlacement()
    {
        writeFile(crLfLines(3));
        ModalBoxWatcher watcher;
        TForm1 form;
        startUp(form, watcher, false);
        // The outer frame with title bar and borders is measured, which is known only once the
        // window is shown.
        QCOMPARE(form.frameGeometry().size(), QSize(441, 337));
        const QRect desktop = form.screen()->virtualGeometry();
        // Centred on the whole virtual desktop, with halves cut to whole pixels: a single 1920 by
        // 1080 screen at the origin gives 739, 371.
        QCOMPARE(form.frameGeometry().topLeft(),
                 desktop.topLeft() + QPoint((desktop.width() - 441) / 2, (desktop.height() - 337) / 2));
        // The controls stay where they are when the window grows.
        form.resize(800, 600);
        QCOMPARE(control<QWidget>(form, "Button1")->geometry(), QRect(125, 231, 181, 35));
    }

    void startUpOutcomes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<QString>("total");
        QTest::newRow("forty lines") << "file" << crLfLines(40) << QStringList() << true << "40";
        QTest::newRow("just CR LF") << "file" << QByteArray("\r\n") << QStringList() << true << "1";
        // Only CR LF ends a line, so three addresses separated by LF alone count as one.
        QTest::newRow("LF-only lines") << "file" << QByteArray("a\nb\nc\n") << QStringList() << true << "1";
        QTest::newRow("missing") << "missing" << QByteArray() << QStringList{kNotFound} << false << "0";
        // A directory of that name is treated like a missing list, box and closing included.
        QTest::newRow("directory") << "directory" << QByteArray() << QStringList{kNotFound} << false << "0";
        QTest::newRow("zero bytes") << "file" << QByteArray() << QStringList{kEmpty} << false << "0";
        QTest::newRow("Ctrl-Z first") << "file" << QByteArray("\x1a" "a\r\n") << QStringList{kEmpty} << false << "0";
        // A FIFO has the right name but cannot be read as a list. Its box bears the application's
        // title, and the form stays open, so the user can put a proper file there and press the
        // button.
        QTest::newRow("FIFO") << "fifo" << QByteArray() << QStringList{message_box::applicationTitle() + "|Not a regular file."} << true << "0";
    }

    void startUpOutcomes()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, boxes);
        QFETCH(bool, staysOpen);
        QFETCH(QString, total);
        if (kind == u"file")
            writeFile(content);
        else if (kind == u"directory")
            QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("E-mails.txt")));
        else if (kind == u"fifo")
            QCOMPARE(::mkfifo(filePath().toLocal8Bit().constData(), 0600), 0);

        // Must exist before the form is shown: a start-up box would otherwise wait for an answer
        // that does not come.
        ModalBoxWatcher watcher;
        TForm1 form;
        startUp(form, watcher, !boxes.isEmpty());
        QCOMPARE(watcher.seen, boxes);
        QCOMPARE(form.isVisible(), staysOpen);
        QCOMPARE(control<QLineEdit>(form, "Edit1")->text(), total);
        // Nothing has been read yet, so as many are left as there are in total.
        QCOMPARE(control<QLineEdit>(form, "Edit3")->text(), total);
        QCOMPARE(control<QLineEdit>(form, "Edit2")->text(), QStringLiteral("0"));
        QCOMPARE(control<QLabel>(form, "Label7")->text(), QStringLiteral("0"));
        // In a closed form the button is not visible whatever its own state, so it is checked only
        // in an open one.
        if (staysOpen) {
            QVERIFY(control<QWidget>(form, "Button1")->isVisible());
            QVERIFY(control<QWidget>(form, "Button1")->isEnabled());
        }
    }

    void startUpRunsOnce()
    {
        writeFile(crLfLines(4));
        ModalBoxWatcher watcher;
        TForm1 form;
        startUp(form, watcher, false);
        // If showing the form again repeated the check, the total would change from 4 to 9.
        writeFile(crLfLines(9));
        form.hide();
        form.show();
        form.activateWindow();
        // There is no event to wait for when nothing should happen, so a fixed time is given for a
        // second check to show itself.
        QTest::qWait(700);
        QCOMPARE(control<QLineEdit>(form, "Edit1")->text(), QStringLiteral("4"));
    }

    void copyRun_data()
    {
        // Either key lets the run go on: dismissing the prompt does not cancel it.
        QTest::addColumn<int>("answer");
        QTest::newRow("OK by Enter") << int(Qt::Key_Return);
        QTest::newRow("dismissed by Escape") << int(Qt::Key_Escape);
    }

    void copyRun()
    {
        QFETCH(int, answer);
        // Seven addresses at three a line make lines of 3, 3 and 1, hence three prompts.
        writeFile("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\n");
        ModalBoxWatcher watcher;
        TForm1 form;
        startUp(form, watcher, false);
        setAddressesPerLine(form, QStringLiteral("3"));

        watcher.answerWith(Qt::Key(answer));
        clickButton1(form);
        QCOMPARE(watcher.seen, (QStringList{prompt(1), prompt(2), prompt(3)}));
        // Taken while the boxes were up, so a line must be on the clipboard before its prompt
        // appears.
        QCOMPARE(watcher.clipboards, (QStringList{"a, b, c", "d, e, f", "g"}));
        QCOMPARE(counters(form), (QStringList{"7", "7", "0", "3"}));
        expectDone(form, true);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("g"));

        QTest::mouseClick(control<QWidget>(form, "Button2"), Qt::LeftButton);
        // Exit closes the form by way of the button that has just appeared.
        QVERIFY(!form.isVisible());
    }

    void typedValueIsCorrectedBeforeTheRun()
    {
        writeFile(crLfLines(20));
        ModalBoxWatcher watcher;
        TForm1 form;
        startUp(form, watcher, false);
        // 99 is above the highest value and becomes 15 before the run reads it, so 20 addresses
        // make lines of 15 and 5. Used as typed, it would put all 20 on one line and bring one
        // prompt.
        setAddressesPerLine(form, QStringLiteral("99"));
        clickButton1(form);
        QCOMPARE(control<SpinEdit>(form, "SpinEdit1")->text(), QStringLiteral("15"));
        QCOMPARE(watcher.seen.size(), 2);
        QCOMPARE(watcher.clipboards.at(1), QStringLiteral("user16@example.org, user17@example.org, "
                                                          "user18@example.org, user19@example.org, user20@example.org"));
    }

    void fileChangedSinceStartUp_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("boxes");
        // As counters() gives them. The total stays as counted at start-up, and what is left is
        // that total minus the number read, so it may be negative: a list grown from 2 to 4 gives
        // 2 - 4 = -2.
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("done");
        QTest::newRow("grown") << "grow" << QStringList{prompt(1)} << QStringList{"2", "4", "-2", "1"} << true;
        QTest::newRow("shrunk") << "shrink" << QStringList{prompt(1)} << QStringList{"2", "1", "1", "1"} << true;
        // Nothing to copy means no prompt, yet the run still counts as done.
        QTest::newRow("emptied") << "empty" << QStringList() << QStringList{"2", "0", "2", "0"} << true;
        QTest::newRow("replaced") << "replace" << QStringList{prompt(1)} << QStringList{"2", "3", "-1", "1"} << true;
        // A list that cannot be opened ends the run without finishing it: the copy button stays
        // and nothing counts as read.
        QTest::newRow("replaced by a FIFO") << "fifo"
                                            << QStringList{message_box::applicationTitle() + "|Not a regular file."}
                                            << QStringList{"2", "0", "2", "0"} << false;
    }

    void fileChangedSinceStartUp()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, shown);
        QFETCH(bool, done);
        writeFile(crLfLines(2));
        ModalBoxWatcher watcher;
        TForm1 form;
        startUp(form, watcher, false);
        if (change == u"grow") {
            writeFile(crLfLines(4));
        } else if (change == u"shrink") {
            writeFile(crLfLines(1));
        } else if (change == u"empty") {
            writeFile({});
        } else if (change == u"replace") {
            // Written beside the list and renamed over it, so the name leads to a different file,
            // whereas the cases above change the same file in place.
            const QString replacement = folder_->filePath(QStringLiteral("new.txt"));
            QFile file(replacement);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(crLfLines(3));
            file.close();
            QCOMPARE(::rename(replacement.toLocal8Bit().constData(), filePath().toLocal8Bit().constData()), 0);
        } else {
            // mkfifo() fails on a name that is taken, so the list goes first.
            QVERIFY(QFile::remove(filePath()));
            QCOMPARE(::mkfifo(filePath().toLocal8Bit().constData(), 0600), 0);
        }
        clickButton1(form);
        QCOMPARE(watcher.seen, boxes);
        QCOMPARE(counters(form), shown);
        expectDone(form, done);
    }

    void fileRemovedBeforeTheRun()
    {
        writeFile(crLfLines(3));
        ModalBoxWatcher watcher;
        TForm1 form;
        startUp(form, watcher, false);
        QVERIFY(QFile::remove(filePath()));
        clickButton1(form);
        QCOMPARE(watcher.seen, QStringList{message_box::applicationTitle() + "|File not found."});
        // The failed run read nothing, so all 3 remain and no line is counted.
        QCOMPARE(counters(form), (QStringList{"3", "0", "3", "0"}));
        expectDone(form, false);

        // Back in place, the next press runs from the first line.
        writeFile(crLfLines(3));
        // The watcher keeps adding to its list, so the first box is dropped before the second
        // press.
        watcher.seen.clear();
        clickButton1(form);
        QCOMPARE(watcher.seen, QStringList{prompt(1)});
        QCOMPARE(counters(form), (QStringList{"3", "3", "0", "1"}));
        expectDone(form, true);
    }

    void labelSevenGrowsWithItsNumber()
    {
        TForm1 form;
        auto *label = control<QLabel>(form, "Label7");
        const QRect before = label->geometry();
        // Set directly, since reaching six digits through a run would take far too many lines.
        form.setText(addresses::Control::Label7, "123456");
        QCOMPARE(label->x(), before.x());
        // The label must widen to the right from a fixed left edge, or a long number would be cut
        // off.
        QVERIFY(label->width() > before.width());
        QCOMPARE(label->size(), label->sizeHint());
    }

    // Enter presses the focused copy button; after the run, Tab reaches Exit and Space presses it.
    void keyboardOnly()
    {
        writeFile(crLfLines(3));
        ModalBoxWatcher watcher;
        TForm1 form;
        startUp(form, watcher, false);
        // The form opens with the focus on the copy button, so Enter works without a Tab before
        // it.
        QCOMPARE(QApplication::focusWidget(), control<QWidget>(form, "Button1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(watcher.seen, QStringList{prompt(1)});
        expectDone(form, true);
        // The window system may hand activation back some time after the box has closed, and
        // focusWidget() is null while no window of the program is active.
        QTRY_VERIFY(form.isActiveWindow());
        // At most six Tabs, so an unreachable button fails the next comparison and does not loop
        // for ever.
        for (int i = 0; i < 6 && QApplication::focusWidget() != control<QWidget>(form, "Button2"); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), control<QWidget>(form, "Button2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(!form.isVisible());
    }

    void exitButtonClosesTheWindow()
    {
        TForm1 form;
        form.show();
        // Called directly because the button is hidden and disabled before a run is done.
        form.Button2Click();
        QVERIFY(!form.isVisible());
    }
};

QTEST_MAIN(TForm1Test)
#include "tform1_test.moc"
