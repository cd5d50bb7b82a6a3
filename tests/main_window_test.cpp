/*
 * Drives the real main window through its start-up check and copy runs, and checks its layout,
 * texts, fonts, keyboard use and accessibility. Each test gets an empty temporary folder as its
 * working folder, writes an E-mails.txt there if it needs one, and then shows the window. A
 * watcher records the message boxes that come up and the clipboard text, and answers the boxes, so
 * a click on the copy button can run to its end inside the test. It must therefore exist before
 * the window is shown or clicked.
 */
#include "application.h"
#include "copy_run.h"
#include "main_window.h"
#include "message_box.h"
#include "modal_box_watcher.h"
#include "per_line_spin_box.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include <cstdio>

#include <sys/stat.h>

namespace {

// Boxes are compared as one string, the title and the message with a bar between them.
const QString kNotFound = QStringLiteral("Error|Файл 'E-mails.txt' не найден!");
const QString kEmpty = QStringLiteral("Error|Файл 'E-mails.txt' пустой!");

QByteArray crLfLines(int count)
{
    QByteArray content;
    for (int i = 1; i <= count; ++i)
        content += "user" + QByteArray::number(i) + "@example.org\r\n";
    return content;
}

} // namespace

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name
// ending in _data. The helpers stay outside the slots section, or they would be run as tests too.
class MainWindowTest final : public QObject {
    Q_OBJECT

private:
    QString filePath() const { return folder_->filePath(QStringLiteral("E-mails.txt")); }
    // Replaces the whole content, since WriteOnly truncates, and closes the file on return. A
    // failed QVERIFY leaves only this helper, so the calling test still goes on.
    void writeFile(const QByteArray &content) const
    {
        QFile file(filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Gives null if no child has both this name and this type. Most callers use the result
    // unchecked, so a renamed control shows up as a crash.
    template<typename T>
    T *control(MainWindow &form, const char *name) const
    {
        return form.findChild<T *>(QString::fromLatin1(name));
    }
    static QString prompt(int line)
    {
        return QStringLiteral("Warning|") + QString::fromStdString(addresses::pastePromptText(line));
    }
    // The editor is emptied first, or the typed digits would join the 15 already there. No Enter
    // follows, so the value is left as a user leaves it who goes straight to the copy button.
    void setAddressesPerLine(MainWindow &form, const QString &typed)
    {
        auto *spin = control<PerLineSpinBox>(form, "addressesPerLine");
        spin->setFocus();
        spin->findChild<QLineEdit *>()->clear();
        QTest::keyClicks(spin, typed);
    }
    // Tests look at the results right after this call, which works because the whole run, boxes
    // included, takes place within the click.
    void clickCopyButton(MainWindow &form)
    {
        QTest::mouseClick(control<QWidget>(form, "copyButton"), Qt::LeftButton);
    }
    // The copy button and the exit button change places when a run is done; the notice comes with
    // the exit button. After a failed run the copy button must still be there for another try.
    void expectDone(MainWindow &form, bool done)
    {
        QCOMPARE(control<QWidget>(form, "copyButton")->isVisible(), !done);
        QCOMPARE(control<QWidget>(form, "copyButton")->isEnabled(), !done);
        QCOMPARE(control<QWidget>(form, "doneNotice")->isVisible(), done);
        QCOMPARE(control<QWidget>(form, "exitButton")->isVisible(), done);
        QCOMPARE(control<QWidget>(form, "exitButton")->isEnabled(), done);
    }
    // In the order total, read, remaining, lines copied: {"7", "7", "0", "3"} is seven addresses
    // read and copied as three lines.
    QStringList counters(MainWindow &form)
    {
        return {control<QLineEdit>(form, "totalCounter")->text(), control<QLineEdit>(form, "readCounter")->text(),
                control<QLineEdit>(form, "remainingCounter")->text(), control<QLabel>(form, "linesCopiedCounter")->text()};
    }
    // Shows the window and waits until the start-up check has finished.
    void startUp(MainWindow &form, ModalBoxWatcher &watcher, bool expectBox)
    {
        form.show();
        // Without a box, the sign of a finished check is a total other than "0", so the test must
        // have written at least one line, or this times out.
        if (expectBox)
            QTRY_VERIFY(!watcher.seen.isEmpty());
        else
            QTRY_VERIFY(control<QLineEdit>(form, "totalCounter")->text() != u"0");
        // A box is recorded while it is still open. The extra time lets it be answered and lets
        // the window close after it, where the error calls for that.
        QTest::qWait(50);
    }

    // Pixels as shown: fully transparent ones alike whatever their colour; the colour space, which
    // QImage's comparison also takes in, left out.
    static QList<QRgb> premultipliedPixels(const QImage &image)
    {
        // With an alpha of 0 the premultiplied red, green and blue are 0 too, so 0x00ff0000 and
        // 0x00000000 compare equal.
        const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QList<QRgb> pixels;
        for (int y = 0; y < premultiplied.height(); ++y)
            for (int x = 0; x < premultiplied.width(); ++x)
                pixels << premultiplied.pixel(x, y);
        // The list does not keep the shape: a 4 by 4 and a 2 by 8 picture of one colour give the
        // same 16 values, so sizes need a check of their own.
        return pixels;
    }
    // Qt has no public access to the tooltip's widget, so it is looked up by its internal class
    // name. Gives null while no tooltip is up.
    static QWidget *visibleToolTip()
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->inherits("QTipLabel") && widget->isVisible())
                return widget;
        return nullptr;
    }

    // Held by pointer so that each test can have a new folder; destroying the object deletes the
    // folder from disk.
    std::unique_ptr<QTemporaryDir> folder_;
    QString previousFolder_;

private slots:
    void initTestCase()
    {
        // Tests close their only window again and again. Qt would take each as a request to quit,
        // which could end event loops in later tests.
        QApplication::setQuitOnLastWindowClosed(false);
        prepareApplication();
    }

    // Runs before each test, and for tests with data before each row, so no row sees another's
    // file.
    void init()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        previousFolder_ = QDir::currentPath();
        QDir::setCurrent(folder_->path());
    }

    // Runs after failed tests too. The working folder is restored first, because a folder in use
    // as the current one cannot be removed on some systems.
    void cleanup()
    {
        QDir::setCurrent(previousFolder_);
        folder_.reset();
    }

    // The row's name is the widget's object name, and the position is relative to the named
    // parent. Labels have 0 by 0 here because only their top left corner is compared.
    void layout_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("copyButton") << "MainWindow" << QRect(125, 231, 181, 35);
        QTest::newRow("addressesPerLine") << "MainWindow" << QRect(209, 46, 42, 22);
        QTest::newRow("countsGroup") << "MainWindow" << QRect(20, 80, 196, 111);
        QTest::newRow("totalCounter") << "countsGroup" << QRect(100, 25, 71, 21);
        QTest::newRow("readCounter") << "countsGroup" << QRect(100, 45, 71, 21);
        QTest::newRow("remainingCounter") << "countsGroup" << QRect(100, 65, 71, 21);
        QTest::newRow("exitButton") << "MainWindow" << QRect(180, 270, 66, 25);
        QTest::newRow("heading") << "MainWindow" << QRect(16, 8, 0, 0);
        QTest::newRow("addressesPerLineLabel") << "MainWindow" << QRect(18, 49, 0, 0);
        QTest::newRow("linesCopiedLabel") << "MainWindow" << QRect(235, 85, 0, 0);
        QTest::newRow("linesCopiedCounter") << "MainWindow" << QRect(345, 85, 0, 0);
        QTest::newRow("doneNotice") << "MainWindow" << QRect(95, 200, 0, 0);
        QTest::newRow("totalLabel") << "countsGroup" << QRect(15, 30, 0, 0);
        QTest::newRow("readLabel") << "countsGroup" << QRect(15, 50, 0, 0);
        QTest::newRow("remainingLabel") << "countsGroup" << QRect(15, 70, 0, 0);
    }

    // Labels keep their place and size themselves to their text; the done notice once it is shown.
    void layout()
    {
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        MainWindow form;
        auto *widget = form.findChild<QWidget *>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(widget);
        // The notice sizes itself only when it is shown, so the window is put in its final state
        // before measuring.
        if (widget->objectName() == u"doneNotice")
            form.showDone();
        QCOMPARE(widget->parentWidget()->objectName(), parent);
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            QCOMPARE(label->pos(), geometry.topLeft());
            // A label cut short or stretched would differ from its size hint, whatever the font's
            // metrics are.
            QCOMPARE(label->size(), label->sizeHint());
        } else {
            QCOMPARE(widget->geometry(), geometry);
        }
    }

    // right() is the last pixel inside a widget, x + width - 1. For the spin box at x = 209, its
    // label may therefore reach pixel 208 at most.
    void labelsStayClearOfTheirControls()
    {
        MainWindow form;
        QVERIFY(control<QLabel>(form, "addressesPerLineLabel")->geometry().right() < control<QWidget>(form, "addressesPerLine")->x());
        // The three counters share one x, so the first serves as the limit for each label.
        for (const char *name : {"totalLabel", "readLabel", "remainingLabel"})
            QVERIFY2(control<QLabel>(form, name)->geometry().right() < control<QWidget>(form, "totalCounter")->x(), name);
        QVERIFY(control<QLabel>(form, "linesCopiedLabel")->geometry().right() < control<QLabel>(form, "linesCopiedCounter")->x());
        QVERIFY(control<QLabel>(form, "heading")->geometry().right() < form.width());
        form.showDone();
        QVERIFY(control<QLabel>(form, "doneNotice")->geometry().right() < form.width());
    }

    void texts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("heading") << "Программа копирует E-mail адреса строками в буфер" << "";
        QTest::newRow("addressesPerLineLabel") << "Количество E-mail адресов в строке :" << "";
        QTest::newRow("totalLabel") << "всего в файле:" << "";
        QTest::newRow("readLabel") << "прочитано:" << "";
        QTest::newRow("remainingLabel") << "осталось:" << "";
        QTest::newRow("linesCopiedLabel") << "Строк скопировано :" << "";
        QTest::newRow("linesCopiedCounter") << "0" << "";
        QTest::newRow("doneNotice") << "Все строки скопированы!" << "";
        QTest::newRow("copyButton") << "Копировать в буфер" << "Копировать строку адресов в буфер";
        QTest::newRow("exitButton") << "Выход" << "";
        QTest::newRow("addressesPerLine") << "15" << "Рекомендую 15";
        QTest::newRow("countsGroup") << "Количество адресов" << "";
        QTest::newRow("totalCounter") << "0" << "";
        QTest::newRow("readCounter") << "0" << "";
        QTest::newRow("remainingCounter") << "0" << "";
    }

    // The text is read through whichever class the widget has. A widget of another class would
    // leave it empty and fail, as no row expects an empty text.
    void texts()
    {
        QFETCH(QString, text);
        QFETCH(QString, toolTip);
        MainWindow form;
        QWidget *widget = form.findChild<QWidget *>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(widget);
        QString shown;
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
        QTest::newRow("heading") << 13 << true;
        QTest::newRow("copyButton") << 13 << true;
        QTest::newRow("exitButton") << 13 << true;
        QTest::newRow("doneNotice") << 19 << true;
        for (const char *name : {"addressesPerLineLabel", "totalLabel", "linesCopiedCounter", "totalCounter", "addressesPerLine", "countsGroup"})
            QTest::newRow(name) << 11 << false;
    }

    // Each control's font; the done notice's once it is shown.
    void fonts()
    {
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        MainWindow form;
        QWidget *widget = form.findChild<QWidget *>(QString::fromLatin1(QTest::currentDataTag()));
        if (widget->objectName() == u"doneNotice")
            form.showDone();
        // The window is never shown here, and a style may set fonts only when a widget is
        // polished, which otherwise happens at the first show.
        widget->ensurePolished();
        // QFontInfo tells the font really used, not the one asked for, so a missing Liberation
        // Sans fails here instead of being replaced unnoticed.
        const QFontInfo font(widget->font());
        QCOMPARE(font.family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(font.pixelSize(), pixelSize);
        QCOMPARE(font.bold(), bold);
    }

    void initialState()
    {
        MainWindow form;
        // isVisible() would be false for each control, as the window itself is not shown.
        // isVisibleTo() tells whether the control would appear along with it.
        QVERIFY(!control<QLabel>(form, "doneNotice")->isVisibleTo(&form));
        QVERIFY(!control<QWidget>(form, "exitButton")->isVisibleTo(&form));
        QVERIFY(!control<QWidget>(form, "exitButton")->isEnabled());
        QVERIFY(control<QWidget>(form, "copyButton")->isVisibleTo(&form));
        for (const char *name : {"totalCounter", "readCounter", "remainingCounter"}) {
            QVERIFY(control<QLineEdit>(form, name)->isReadOnly());
            // Read-only, yet still reached by Tab and click, so the numbers can be selected and
            // read out.
            QCOMPARE(control<QLineEdit>(form, name)->focusPolicy(), Qt::StrongFocus);
        }
        auto *spin = control<PerLineSpinBox>(form, "addressesPerLine");
        QCOMPARE(spin->value(), 15);
        QCOMPARE(spin->minimum(), 1);
        QCOMPARE(spin->maximum(), 15);
        QCOMPARE(form.windowTitle(), QStringLiteral("Pastrel"));
        QVERIFY(!form.windowIcon().isNull());
        QCOMPARE(form.windowIcon().availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
    }

    // The icon is built from pictures compiled into the program; they are those of the installed PNGs.
    void windowIconShowsTheInstalledPictures()
    {
        MainWindow form;
        for (int size : {16, 32}) {
            // Looked up from the test's source folder; the result is empty if the picture is not
            // found.
            const QString path = QFINDTESTDATA(QStringLiteral("../app/icons/pastrel-%1.png").arg(size));
            QVERIFY(!path.isEmpty());
            const QImage installed(path);
            QCOMPARE(installed.size(), QSize(size, size));
            QCOMPARE(premultipliedPixels(form.windowIcon().pixmap(QSize(size, size)).toImage()),
                     premultipliedPixels(installed));
        }
    }

    // The counts' frame is drawn as Fusion draws it, below a title of the window's
    // font and of one taller than the radio indicator that Fusion also leaves room for.
    void groupBoxFrameIsFusions_data()
    {
        QTest::addColumn<int>("titlePixelSize");
        // A size of 0 keeps the font the box already has.
        QTest::newRow("window's font") << 0;
        QTest::newRow("tall title") << 24;
    }

    void groupBoxFrameIsFusions()
    {
        QFETCH(int, titlePixelSize);
        writeFile(crLfLines(3));
        ModalBoxWatcher watcher;
        MainWindow form;
        startUp(form, watcher, false);
        auto *box = control<QGroupBox>(form, "countsGroup");
        if (titlePixelSize != 0) {
            QFont tall = box->font();
            tall.setPixelSize(titlePixelSize);
            box->setFont(tall);
        }
        const QImage drawn = box->grab().toImage();
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
        // setStyle() does not take ownership. The style is destroyed before the window, as it was
        // created later, so the box has to let go of it below or it would keep a dangling pointer.
        box->setStyle(fusion.get());
        const QImage fusions = box->grab().toImage();
        box->setStyle(nullptr);
        QCOMPARE(drawn.size(), QSize(196, 111));
        QCOMPARE(premultipliedPixels(drawn), premultipliedPixels(fusions));
    }

    // The message boxes and the tooltips are in the window's default font too.
    void boxesAndTooltipsShowTheDefaultFont()
    {
        QString boxFamily;
        int boxPixelSize = 0;
        // Takes the place of the usual watcher, since the font must be read while the box is open.
        // A timer also fires in the event loop of a modal box.
        QTimer inspector;
        connect(&inspector, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // The box may not be up yet; the next tick, 10 ms later, looks again.
            if (!box || !box->isVisible())
                return;
            const QFontInfo font(box->findChild<QLabel *>(QStringLiteral("message"))->font());
            boxFamily = font.family();
            boxPixelSize = font.pixelSize();
            // Only after the font is read, as this closes the box.
            QTest::keyClick(box, Qt::Key_Return);
        });
        inspector.start(10);
        MainWindow form;
        // No file was written, so the start-up check brings up the "not found" box.
        form.show();
        QTRY_VERIFY(boxPixelSize != 0);
        QCOMPARE(boxFamily, QStringLiteral("Liberation Sans"));
        QCOMPARE(boxPixelSize, 11);

        // The window closes after that error, and the tooltip needs a visible button to belong to.
        form.show();
        auto *button = control<QWidget>(form, "copyButton");
        QToolTip::showText(button->mapToGlobal(QPoint(5, 5)), button->toolTip(), button);
        QWidget *tip = nullptr;
        // The condition is evaluated over and over until the tooltip is up, and the assignment in
        // it keeps the widget found.
        QTRY_VERIFY((tip = visibleToolTip()));
        const QFontInfo tipFont(tip->font());
        QCOMPARE(tipFont.family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(tipFont.pixelSize(), 11);
        QCOMPARE(tipFont.bold(), false);
        QToolTip::hideText();
    }

    void tabOrderAndBuddies()
    {
        writeFile(crLfLines(3));
        ModalBoxWatcher watcher;
        MainWindow form;
        startUp(form, watcher, false);
        QStringList visited;
        // Six steps over five stops, so that the last one shows where Tab goes after the end.
        for (int i = 0; i < 6; ++i) {
            QWidget *focus = QApplication::focusWidget();
            // If the focus is in a spin box's inner editor, the spin box itself is recorded, as it
            // has the name the test expects.
            if (qobject_cast<QAbstractSpinBox *>(focus->parentWidget()))
                focus = focus->parentWidget();
            visited << focus->objectName();
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        // exitButton is hidden until the run is done, so Tab wraps to copyButton.
        QCOMPARE(visited, (QStringList{"copyButton", "addressesPerLine", "totalCounter", "readCounter", "remainingCounter", "copyButton"}));
        QCOMPARE(control<QLabel>(form, "addressesPerLineLabel")->buddy(), control<QWidget>(form, "addressesPerLine"));
        QCOMPARE(control<QLabel>(form, "totalLabel")->buddy(), control<QWidget>(form, "totalCounter"));
        QCOMPARE(control<QLabel>(form, "readLabel")->buddy(), control<QWidget>(form, "readCounter"));
        QCOMPARE(control<QLabel>(form, "remainingLabel")->buddy(), control<QWidget>(form, "remainingCounter"));
    }

    // What a screen reader is given: the window as a window by its title, the spin
    // control as editable, each counter's text as one run of attributes (a screen
    // reader reads a run at a time), and the done notice with the focus on the exit button.
    void screenReaderInterfaces()
    {
        // Forty lines give the total and the remaining count two digits. With one digit, a run of
        // attributes for each character would look the same as one for the whole text.
        writeFile(crLfLines(40));
        ModalBoxWatcher watcher;
        MainWindow form;
        startUp(form, watcher, false);
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&form);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Pastrel"));
        // Editable, as it is: Orca keeps the text of a control that is not for a while.
        QAccessibleInterface *spin =
            QAccessible::queryAccessibleInterface(control<PerLineSpinBox>(form, "addressesPerLine"));
        QVERIFY(spin->state().editable);
        QCOMPARE(spin->valueInterface()->currentValue().toInt(), 15);
        QCOMPARE(spin->textInterface()->text(0, spin->textInterface()->characterCount()), QStringLiteral("15"));
        // Replaces both characters of "15", as a screen reader's user would, and the spin box's
        // value must follow.
        spin->editableTextInterface()->replaceText(0, 2, QStringLiteral("7"));
        QCOMPARE(control<PerLineSpinBox>(form, "addressesPerLine")->value(), 7);
        for (const char *name : {"totalCounter", "readCounter", "remainingCounter"}) {
            auto *field = control<QLineEdit>(form, name);
            QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(field)->textInterface();
            QVERIFY(text);
            QCOMPARE(text->text(0, text->characterCount()), field->text());
            for (int offset = 0; offset < text->characterCount(); ++offset) {
                int start = -1;
                int end = -1;
                text->attributes(offset, &start, &end);
                QCOMPARE(start, 0);
                QCOMPARE(end, int(field->text().size()));
            }
        }
        // Set before the click, which returns only after the run. At 7 to a line, 40 addresses
        // bring six boxes to answer.
        watcher.answerWith(Qt::Key_Return);
        clickCopyButton(form);
        expectDone(form, true);
        QWidget *exit = control<QWidget>(form, "exitButton");
        // The focus moves to the exit button when the run is done, so its description is how the
        // notice gets read out.
        QCOMPARE(QAccessible::queryAccessibleInterface(exit)->text(QAccessible::Description),
                 control<QLabel>(form, "doneNotice")->text());
    }

    void sizeAndPlacement()
    {
        writeFile(crLfLines(3));
        ModalBoxWatcher watcher;
        MainWindow form;
        startUp(form, watcher, false);
        QCOMPARE(form.frameGeometry().size(), QSize(441, 337));
        const QRect desktop = form.screen()->virtualGeometry();
        // Centred over all screens together and rounded down: on a single 1920 by 1080 screen the
        // corner is at (739, 371).
        QCOMPARE(form.frameGeometry().topLeft(),
                 desktop.topLeft() + QPoint((desktop.width() - 441) / 2, (desktop.height() - 337) / 2));
        // Controls have fixed places, so a larger window must not move or stretch them.
        form.resize(800, 600);
        QCOMPARE(control<QWidget>(form, "copyButton")->geometry(), QRect(125, 231, 181, 35));
    }

    void startUpOutcomes_data()
    {
        // The kind says what lies at the list's path before the window opens. A missing, unusable
        // or empty list closes the window after its box, while the FIFO's error leaves it open.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<QString>("total");
        QTest::newRow("forty lines") << "file" << crLfLines(40) << QStringList() << true << "40";
        QTest::newRow("just CR LF") << "file" << QByteArray("\r\n") << QStringList() << true << "1";
        // LF does not end a line, so the whole content counts as one.
        QTest::newRow("LF-only lines") << "file" << QByteArray("a\nb\nc\n") << QStringList() << true << "1";
        QTest::newRow("missing") << "missing" << QByteArray() << QStringList{kNotFound} << false << "0";
        QTest::newRow("directory") << "directory" << QByteArray() << QStringList{kNotFound} << false << "0";
        QTest::newRow("zero bytes") << "file" << QByteArray() << QStringList{kEmpty} << false << "0";
        // The file has bytes, but the data ends before the first of its text, so it is reported as
        // empty.
        QTest::newRow("Ctrl-Z first") << "file" << QByteArray("\x1a" "a\r\n") << QStringList{kEmpty} << false << "0";
        QTest::newRow("FIFO") << "fifo" << QByteArray() << QStringList{message_box::applicationTitle() + "|Not a regular file."} << true << "0";
    }

    void startUpOutcomes()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, boxes);
        QFETCH(bool, staysOpen);
        QFETCH(QString, total);
        // "missing" matches no branch and needs none, as init() has just made an empty folder.
        if (kind == u"file")
            writeFile(content);
        else if (kind == u"directory")
            QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("E-mails.txt")));
        else if (kind == u"fifo")
            QCOMPARE(::mkfifo(filePath().toLocal8Bit().constData(), 0600), 0);

        ModalBoxWatcher watcher;
        MainWindow form;
        startUp(form, watcher, !boxes.isEmpty());
        QCOMPARE(watcher.seen, boxes);
        QCOMPARE(form.isVisible(), staysOpen);
        QCOMPARE(control<QLineEdit>(form, "totalCounter")->text(), total);
        // Nothing is read before a run, so the remaining count starts equal to the total.
        QCOMPARE(control<QLineEdit>(form, "remainingCounter")->text(), total);
        QCOMPARE(control<QLineEdit>(form, "readCounter")->text(), QStringLiteral("0"));
        QCOMPARE(control<QLabel>(form, "linesCopiedCounter")->text(), QStringLiteral("0"));
        if (staysOpen) {
            QVERIFY(control<QWidget>(form, "copyButton")->isVisible());
            QVERIFY(control<QWidget>(form, "copyButton")->isEnabled());
        }
    }

    void startUpRunsOnce()
    {
        writeFile(crLfLines(4));
        ModalBoxWatcher watcher;
        MainWindow form;
        startUp(form, watcher, false);
        // Nine lines instead of four, so a second count would show in the total.
        writeFile(crLfLines(9));
        form.hide();
        form.show();
        form.activateWindow();
        // Past the window's own wait for its activation, after which it would count again.
        QTest::qWait(MainWindow::kActivationWaitMs + 200);
        QCOMPARE(control<QLineEdit>(form, "totalCounter")->text(), QStringLiteral("4"));
    }

    void copyRun_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("OK by Enter") << int(Qt::Key_Return);
        // A dismissed box counts as answered: the run goes on and ends with the same results as
        // with Enter.
        QTest::newRow("dismissed by Escape") << int(Qt::Key_Escape);
    }

    void copyRun()
    {
        QFETCH(int, answer);
        writeFile("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\n");
        ModalBoxWatcher watcher;
        MainWindow form;
        startUp(form, watcher, false);
        setAddressesPerLine(form, QStringLiteral("3"));

        watcher.answerWith(Qt::Key(answer));
        clickCopyButton(form);
        // Seven addresses at three to a line give lines of 3, 3 and 1, and one prompt for each.
        QCOMPARE(watcher.seen, (QStringList{prompt(1), prompt(2), prompt(3)}));
        QCOMPARE(watcher.clipboards, (QStringList{"a, b, c", "d, e, f", "g"}));
        QCOMPARE(counters(form), (QStringList{"7", "7", "0", "3"}));
        expectDone(form, true);
        // The last line stays on the clipboard after the run is over.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("g"));

        QTest::mouseClick(control<QWidget>(form, "exitButton"), Qt::LeftButton);
        QVERIFY(!form.isVisible());
    }

    void typedValueIsCorrectedBeforeTheRun()
    {
        writeFile(crLfLines(20));
        ModalBoxWatcher watcher;
        MainWindow form;
        startUp(form, watcher, false);
        // Above the maximum of 15 and not confirmed by Enter; the value must be corrected by the
        // time the run takes it. Twenty addresses then make a line of 15 and one of 5, which
        // starts at user16.
        setAddressesPerLine(form, QStringLiteral("99"));
        clickCopyButton(form);
        QCOMPARE(control<PerLineSpinBox>(form, "addressesPerLine")->text(), QStringLiteral("15"));
        QCOMPARE(watcher.seen.size(), 2);
        QCOMPARE(watcher.clipboards.at(1), QStringLiteral("user16@example.org, user17@example.org, "
                                                          "user18@example.org, user19@example.org, user20@example.org"));
    }

    void fileChangedSinceStartUp_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("boxes");
        // The total stays as counted at start-up, and the remaining count is that total less what
        // was read. It goes below zero if the list has grown: 2 - 4 = -2.
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("done");
        QTest::newRow("grown") << "grow" << QStringList{prompt(1)} << QStringList{"2", "4", "-2", "1"} << true;
        QTest::newRow("shrunk") << "shrink" << QStringList{prompt(1)} << QStringList{"2", "1", "1", "1"} << true;
        // An empty list is an error at start-up, but in a run it just means there is nothing to
        // copy: no box, and the run is done.
        QTest::newRow("emptied") << "empty" << QStringList() << QStringList{"2", "0", "2", "0"} << true;
        QTest::newRow("replaced") << "replace" << QStringList{prompt(1)} << QStringList{"2", "3", "-1", "1"} << true;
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
        MainWindow form;
        startUp(form, watcher, false);
        if (change == u"grow") {
            writeFile(crLfLines(4));
        } else if (change == u"shrink") {
            writeFile(crLfLines(1));
        } else if (change == u"empty") {
            writeFile({});
        } else if (change == u"replace") {
            // Writing in place keeps the same file, while renaming puts another one under its
            // name. The three addresses read show that the run opens the path anew.
            const QString replacement = folder_->filePath(QStringLiteral("new.txt"));
            QFile file(replacement);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(crLfLines(3));
            file.close();
            QCOMPARE(::rename(replacement.toLocal8Bit().constData(), filePath().toLocal8Bit().constData()), 0);
        } else {
            // mkfifo() fails if the name is taken. Opening a FIFO to read waits for a writer, so a
            // run that did not refuse it could hang the test here.
            QVERIFY(QFile::remove(filePath()));
            QCOMPARE(::mkfifo(filePath().toLocal8Bit().constData(), 0600), 0);
        }
        clickCopyButton(form);
        QCOMPARE(watcher.seen, boxes);
        QCOMPARE(counters(form), shown);
        expectDone(form, done);
    }

    void fileRemovedBeforeTheRun()
    {
        writeFile(crLfLines(3));
        ModalBoxWatcher watcher;
        MainWindow form;
        startUp(form, watcher, false);
        QVERIFY(QFile::remove(filePath()));
        clickCopyButton(form);
        QCOMPARE(watcher.seen, QStringList{message_box::applicationTitle() + "|File not found."});
        // The failed run leaves the start-up total and has read nothing, so the whole list
        // remains.
        QCOMPARE(counters(form), (QStringList{"3", "0", "3", "0"}));
        expectDone(form, false);

        // Back in place, the next press runs from the first line.
        writeFile(crLfLines(3));
        // Forget the first press's box, so that only those of the second are compared.
        watcher.seen.clear();
        clickCopyButton(form);
        QCOMPARE(watcher.seen, QStringList{prompt(1)});
        QCOMPARE(counters(form), (QStringList{"3", "3", "0", "1"}));
        expectDone(form, true);
    }

    // A start-up count that failed leaves the total at 0, and each run counts down from there.
    void runAfterAFailedStartUpCountsFromZero()
    {
        QCOMPARE(::mkfifo(filePath().toLocal8Bit().constData(), 0600), 0);
        ModalBoxWatcher watcher;
        MainWindow form;
        startUp(form, watcher, true);
        QCOMPARE(watcher.seen, QStringList{message_box::applicationTitle() + "|Not a regular file."});

        // The FIFO has to go first, or writeFile() would open the pipe instead of making a regular
        // file.
        QVERIFY(QFile::remove(filePath()));
        writeFile(crLfLines(2));
        watcher.seen.clear();
        clickCopyButton(form);
        QCOMPARE(watcher.seen, QStringList{prompt(1)});
        // The total is not counted again by the run, so two addresses read from a total of 0 leave
        // -2.
        QCOMPARE(counters(form), (QStringList{"0", "2", "-2", "1"}));
        expectDone(form, true);
    }

    void linesCopiedCounterGrowsWithItsNumber()
    {
        MainWindow form;
        auto *label = control<QLabel>(form, "linesCopiedCounter");
        const QRect before = label->geometry();
        // Six digits in place of one. The label must widen to the right from a fixed left edge, or
        // the number would be cut off.
        form.showLinesCopied(123456);
        QCOMPARE(label->x(), before.x());
        QVERIFY(label->width() > before.width());
        QCOMPARE(label->size(), label->sizeHint());
    }

    // Enter presses the focused copy button; after the run the exit button has the focus and Space presses it.
    void keyboardOnly()
    {
        writeFile(crLfLines(3));
        ModalBoxWatcher watcher;
        MainWindow form;
        startUp(form, watcher, false);
        QCOMPARE(QApplication::focusWidget(), control<QWidget>(form, "copyButton"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(watcher.seen, QStringList{prompt(1)});
        expectDone(form, true);
        // The window becomes active again only some time after the last box closes, and until then
        // the application may have no focus widget.
        QTRY_VERIFY(form.isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), control<QWidget>(form, "exitButton"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(!form.isVisible());
    }

    // Calls the slot directly, as the button itself is hidden and disabled until a run is done.
    void exitButtonClosesTheWindow()
    {
        MainWindow form;
        form.show();
        form.exitProgram();
        QVERIFY(!form.isVisible());
    }
};

// Makes a main() with a QApplication, which widgets need. The generated .moc file is included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
