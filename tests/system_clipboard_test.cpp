/*
 * Checks the clipboard from outside the program's own Qt connection: through xclip, and through a
 * second X connection opened by the test. The owner of an X selection hands out its data by
 * answering events, so reads of our own line keep Qt's events running while they wait. Taking the
 * clipboard away holds them back instead, which sets up the refusals. The last case takes the main
 * window through such a refusal and a second, successful press.
 */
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

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

// The system clipboard on a real X server, read and taken by another program.
class SystemClipboardTest final : public QObject {
    Q_OBJECT

private:
    // For plain ASCII the byte form and the text form are the same.
    static addresses::ClipboardLine ascii(const std::string &text) { return {text, text}; }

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
        // The text travels as $0 and not inside the script, so the shell does not interpret its
        // characters, and printf '%s' adds no newline.
        QProcess::execute(QStringLiteral("sh"), {"-c", "printf '%s' \"$0\" | xclip -selection clipboard", text});
        // The claim may take effect after the shell has returned, so the text is read back until
        // it matches, with up to 2 seconds of pauses in all.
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
    void eachTypeCarriesItsForm_data()
    {
        QTest::addColumn<QString>("type");
        // True where the type must carry the 8-bit form, false where it must carry the UTF-8 text.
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
        const addresses::ClipboardLine line{
            "\xc8\xe2\xe0\xed@\xef\xf0\xe8\xec\xe5\xf0.\xf0\xf4, \xff\xfe@x, \xd0\x98@x", "Иван@пример.рф, яю@x, И@x"};
        // The SystemClipboard is a temporary and gone before xclip asks, so the placed line has to
        // outlive it.
        SystemClipboard().place(line);
        QCOMPARE(readFromOutside(type), QByteArray::fromStdString(bytes ? line.bytes() : line.text()));
    }

    // A MULTIPLE request, as clipboard managers make, names several types at
    // once: each gets its own form.
    void multipleRequestGivesEachTypeItsForm()
    {
        const addresses::ClipboardLine line{"\xcf\xe5\xf2\xf0@x, \xff@y", "Петр@x, я@y"};
        SystemClipboard().place(line);

        // A null display name stands for the one in DISPLAY. With its own connection the test is a
        // separate client to the X server, although it shares the process with the owner.
        const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connected(xcb_connect(nullptr, nullptr),
                                                                                      &xcb_disconnect);
        xcb_connection_t *connection = connected.get();
        QVERIFY(!xcb_connection_has_error(connection));
        // The 0 asks the server to create the atom if it does not exist yet. xcb replies are
        // allocated with malloc, hence free as the deleter.
        const auto atom = [connection](const char *name) {
            const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
                xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr),
                &std::free);
            return reply->atom;
        };
        const xcb_window_t requestor = xcb_generate_id(connection);
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        // This window stays unmapped; it is there to hold the properties into which the owner
        // writes its answers.
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, requestor, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
        const std::vector<std::pair<const char *, std::string>> expected = {
            {"STRING", line.bytes()}, {"UTF8_STRING", line.text()}, {"TEXT", line.bytes()},
            {"text/plain", line.bytes()}, {"text/plain;charset=utf-8", line.text()}};
        // A flat list: entry 2i is the type asked for and 2i + 1 the property for its data, so
        // UTF8_STRING, at i = 1, goes to PASTREL_TEST_1.
        std::vector<xcb_atom_t> pairs;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            pairs.push_back(atom(expected[i].first));
            pairs.push_back(atom(("PASTREL_TEST_" + std::to_string(i)).c_str()));
        }
        const xcb_atom_t targets = atom("PASTREL_TEST_TARGETS");
        // The owner reads the list of a MULTIPLE request from this property, so it must be written
        // before the request. Five types give 10 atoms of 32 bits.
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, requestor, targets, atom("ATOM_PAIR"), 32,
                            static_cast<std::uint32_t>(pairs.size()), pairs.data());
        xcb_convert_selection(connection, requestor, atom("CLIPBOARD"), atom("MULTIPLE"), targets, XCB_CURRENT_TIME);
        // xcb buffers requests and polling does not send them; without the flush the wait below
        // would run out.
        xcb_flush(connection);

        bool notified = false;
        QDeadlineTimer deadline(10000);
        // The owner lives in this same process, so a blocking wait for the X event would keep Qt
        // from answering. Both sides are polled in turn, for 10 seconds at most.
        while (!notified && !deadline.hasExpired()) {
            QCoreApplication::processEvents();
            while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
                // The top bit marks an event sent by a client, as this one is, and is masked off
                // before the comparison.
                notified = notified || (event->response_type & 0x7F) == XCB_SELECTION_NOTIFY;
                std::free(event);
            }
        }
        QVERIFY(notified);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // The limit counts 32-bit units, so up to 4096 bytes come back, far more than these
            // lines hold.
            const xcb_get_property_cookie_t cookie =
                xcb_get_property(connection, 0, requestor, pairs[2 * i + 1], XCB_ATOM_ANY, 0, 1024);
            const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
                xcb_get_property_reply(connection, cookie, nullptr), &std::free);
            QVERIFY(reply);
            const QByteArray got(static_cast<const char *>(xcb_get_property_value(reply.get())),
                                 xcb_get_property_value_length(reply.get()));
            QCOMPARE(got, QByteArray::fromStdString(expected[i].second));
        }
    }

    void refusedOwnershipIsAnError()
    {
        SystemClipboard clipboard;
        clipboard.place(ascii("first"));
        takeFromOutside("other");
        // The X server ignores a claim stamped earlier than the current owner's. Nothing reports
        // that by itself, so place() has to notice that the other program still owns the
        // clipboard.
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
        // The form looks for the list in the current folder, so this comes before it is built.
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
        // Claims the clipboard first, so that the other program's claim is the newer one.
        SystemClipboard().place(ascii("ours"));

        takeFromOutside("other");
        QTest::mouseClick(copyButton, Qt::LeftButton);
        QTRY_COMPARE(watcher.seen, QStringList{message_box::applicationTitle() + "|Cannot open clipboard."});
        QVERIFY(copyButton->isVisible() && copyButton->isEnabled());
        // Both addresses were read before the line was refused, so the counter already stands at
        // 2.
        QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("readCounter"))->text(), QStringLiteral("2"));

        // With the clipboard free again, the next press copies from the first line.
        QTest::qWait(200);
        watcher.seen.clear();
        QTest::mouseClick(copyButton, Qt::LeftButton);
        QTRY_COMPARE(watcher.seen.size(), 1);
        // Had the run gone on from where it stopped, nothing would have been left to copy.
        QCOMPARE(readFromOutside(), QByteArray("a@example.org, b@example.org"));
        QVERIFY(!copyButton->isVisible());
        QDir::setCurrent(previous);
    }
};

QTEST_MAIN(SystemClipboardTest)
#include "system_clipboard_test.moc"
