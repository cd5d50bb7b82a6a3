#include "main_window.h"
#include "message_box.h"
#include "termination_signals.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

// SIGTERM, as a desktop sends at logout, through the program's own handler. One
// case a process: once it has come, the program is ending for good.
class TerminationSignalsTest final : public QObject {
    Q_OBJECT

private slots:
    void atAPromptTheRunAndTheProgramEnd()
    {
        QTemporaryDir folder;
        QDir::setCurrent(folder.path());
        QFile list(QStringLiteral("E-mails.txt"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        QStringList addresses;
        for (int i = 1; i <= 16; ++i) {
            addresses << QStringLiteral("user%1@example.org").arg(i);
            list.write(addresses.last().toUtf8() + "\r\n");
        }
        list.close();

        const TerminationSignals terminationSignals;
        MainWindow window;
        auto *copyButton = window.findChild<QPushButton *>(QStringLiteral("copyButton"));
        const auto *total = window.findChild<QLineEdit *>(QStringLiteral("totalCounter"));
        bool pressed = false;
        QStringList boxesSeen;
        // Presses the copy button once the list is counted, and sends the signal
        // while the first box is up.
        QTimer driver;
        connect(&driver, &QTimer::timeout, [&] {
            auto *box = QApplication::activeModalWidget();
            if (box && box->isVisible()) {
                if (boxesSeen.isEmpty())
                    std::raise(SIGTERM);
                if (!boxesSeen.contains(box->windowTitle()))
                    boxesSeen << box->windowTitle();
            } else if (!pressed && total->text() == u"16") {
                pressed = true;
                // From its own event: the run's prompt waits in a loop of its own,
                // and this timer does not fire while this slot runs.
                QMetaObject::invokeMethod(copyButton, [copyButton] { QTest::mouseClick(copyButton, Qt::LeftButton); },
                                          Qt::QueuedConnection);
            }
        });
        driver.start(10);
        // Fails the case rather than hang it.
        QTimer giveUp;
        giveUp.setSingleShot(true);
        connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        giveUp.start(10000);
        window.show();

        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(TerminationSignals::received());
        QCOMPARE(boxesSeen, QStringList{QStringLiteral("Warning")});
        // Line 1 stays the last line: the run placed nothing after it.
        QCOMPARE(QGuiApplication::clipboard()->text(), addresses.mid(0, 15).join(u", "));
        QVERIFY(copyButton->isVisible());
        driver.stop();
        giveUp.stop();

        // Nor does a box show once the program is ending.
        bool boxShown = false;
        QTimer closer;
        closer.setSingleShot(true);
        connect(&closer, &QTimer::timeout, [&] {
            if (auto *box = QApplication::activeModalWidget()) {
                boxShown = true;
                box->close();
            }
        });
        closer.start(500);
        message_box::showError(&window, QStringLiteral("Файл 'E-mails.txt' не найден!"));
        QVERIFY(!boxShown);
    }
};

QTEST_MAIN(TerminationSignalsTest)
#include "termination_signals_test.moc"
