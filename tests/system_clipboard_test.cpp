#include "message_box.h"
#include "modal_box_watcher.h"
#include "system_clipboard.h"
#include "main_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The system clipboard on a real X server, read and taken by another program.
class SystemClipboardTest final : public QObject {
    Q_OBJECT

private:
    static QByteArray readFromOutside(const QString &type = QStringLiteral("UTF8_STRING"))
    {
        QProcess xclip;
        xclip.start(QStringLiteral("xclip"), {"-o", "-selection", "clipboard", "-t", type});
        // xclip asks this process for the data, so events must flow while it waits.
        while (!xclip.waitForFinished(10))
            QCoreApplication::processEvents();
        return xclip.readAllStandardOutput();
    }

    // Blocks this process's event handling, so Qt's last X timestamp stays older
    // than the other program's claim.
    static void takeFromOutside(const QByteArray &text)
    {
        QProcess::execute(QStringLiteral("sh"), {"-c", "printf '%s' \"$0\" | xclip -selection clipboard", text});
        for (int i = 0; i < 200; ++i) {
            QProcess check;
            check.start(QStringLiteral("xclip"), {"-o", "-selection", "clipboard"});
            check.waitForFinished();
            if (check.readAllStandardOutput() == text)
                return;
            QThread::msleep(10);
        }
        QFAIL("the other program did not take the clipboard");
    }

private slots:
    static addresses::ClipboardLine ascii(const std::string &text) { return {text, text}; }

    void eachTypeCarriesItsForm_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("bytes");
        QTest::newRow("text/plain") << "text/plain" << true;
        QTest::newRow("STRING") << "STRING" << true;
        QTest::newRow("TEXT") << "TEXT" << true;
        QTest::newRow("UTF8_STRING") << "UTF8_STRING" << false;
        QTest::newRow("text/plain;charset=utf-8") << "text/plain;charset=utf-8" << false;
    }

    // The bytes exactly under the 8-bit types, Latin-1 range and invalid UTF-8 alike.
    void eachTypeCarriesItsForm()
    {
        QFETCH(QString, type);
        QFETCH(bool, bytes);
        const addresses::ClipboardLine line{"\xc8\xe2\xe0\xed@\xef\xf0\xe8\xec\xe5\xf0.\xf0\xf4, \xff\xfe@x, \xd0\x98@x",
                                            "Иван@пример.рф, яю@x, И@x"};
        SystemClipboard().place(line);
        QCOMPARE(readFromOutside(type), QByteArray::fromStdString(bytes ? line.bytes : line.text));
    }

    void refusedOwnershipIsAnError()
    {
        SystemClipboard clipboard;
        clipboard.place(ascii("first"));
        takeFromOutside("other");
        QVERIFY_THROWS_EXCEPTION(addresses::ClipboardError, clipboard.place(ascii("second")));

        // Once this process has seen newer events, the clipboard can be taken back.
        QTest::qWait(200);
        clipboard.place(ascii("third"));
        QCOMPARE(readFromOutside(), QByteArray("third"));
    }

    // The copy button pressed while another program has just taken the clipboard.
    void refusedClipboardEndsTheRunWithTheReport()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        QTemporaryDir folder;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
        QFile list(QStringLiteral("E-mails.txt"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("a@example.org\r\nb@example.org\r\n");
        list.close();

        ModalBoxWatcher watcher;
        MainWindow form;
        form.show();
        auto *total = form.findChild<QLineEdit *>(QStringLiteral("totalCounter"));
        QTRY_COMPARE(total->text(), QStringLiteral("2"));
        auto *copyButton = form.findChild<QWidget *>(QStringLiteral("copyButton"));
        QTest::qWait(200);
        SystemClipboard().place(ascii("ours"));

        takeFromOutside("other");
        QTest::mouseClick(copyButton, Qt::LeftButton);
        QTRY_COMPARE(watcher.seen, QStringList{message_box::applicationTitle() + "|Cannot open clipboard."});
        QVERIFY(copyButton->isVisible() && copyButton->isEnabled());
        QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("readCounter"))->text(), QStringLiteral("2"));

        // With the clipboard free again, the next press copies from the first line.
        QTest::qWait(200);
        watcher.seen.clear();
        QTest::mouseClick(copyButton, Qt::LeftButton);
        QTRY_COMPARE(watcher.seen.size(), 1);
        QCOMPARE(readFromOutside(), QByteArray("a@example.org, b@example.org"));
        QVERIFY(!copyButton->isVisible());
        QDir::setCurrent(previous);
    }
};

QTEST_MAIN(SystemClipboardTest)
#include "system_clipboard_test.moc"
