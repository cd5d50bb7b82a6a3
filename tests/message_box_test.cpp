/*
 * Shows real message boxes and checks their title, buttons, place and wrapping, and that each way
 * of dismissing them works. showAndAnswer arms a timer, opens the box, and lets the timer callback
 * read the box and then answer it from inside the modal loop. The tests compare the returned Seen
 * only after the box has closed, so the answer they pass in must close it, or showAndAnswer does
 * not return.
 */
#include "message_box.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <functional>

// The boxes as the user meets them: answered from a timer while the box runs its modal loop.
class MessageBoxTest final : public QObject {
    Q_OBJECT

private:
    // Plain copies taken while the box is up, so the checks hold no pointer into a closed box.
    struct Seen {
        QString title;
        QRect frame;
        QRect message;
        int messageLines = 0;
        QStringList buttons;
        bool okIsDefault = false;
    };

    static Seen showAndAnswer(const std::function<void()> &show, const std::function<void(QDialog *)> &answer)
    {
        Seen seen;
        // Must be armed before show(), which blocks until the box is answered. Capturing by
        // reference works because this frame stays alive throughout.
        QTimer::singleShot(50, [&] {
            auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(box);
            seen.title = box->windowTitle();
            seen.frame = box->frameGeometry();
            const auto *message = box->findChild<QLabel *>(QStringLiteral("message"));
            seen.message = message->geometry();
            // Height needed at the present width over the line spacing, rounded down: 50 pixels at
            // a spacing of 16 give 3 lines.
            seen.messageLines = message->heightForWidth(message->width()) / message->fontMetrics().lineSpacing();
            for (auto *button : box->findChildren<QPushButton *>()) {
                seen.buttons << button->text();
                // Keeps the last button's state; the test that reads it also requires OK to be the
                // sole button.
                seen.okIsDefault = button->isDefault();
            }
            answer(box);
        });
        show();
        return seen;
    }

    static void pressEnter(QDialog *box) { QTest::keyClick(box, Qt::Key_Return); }

private slots:
    void dismissedEveryWay_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("Enter") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close box") << 2;
        QTest::newRow("OK clicked") << 3;
    }

    void dismissedEveryWay()
    {
        QFETCH(int, way);
        const auto answer = [way](QDialog *box) {
            switch (way) {
            case 0: QTest::keyClick(box, Qt::Key_Return); break;
            case 1: QTest::keyClick(box, Qt::Key_Escape); break;
            case 2: box->close(); break;
            default: QTest::mouseClick(box->findChild<QPushButton *>(), Qt::LeftButton);
            }
        };
        const Seen seen = showAndAnswer([] { message_box::showWarning(nullptr, QStringLiteral("text")); }, answer);
        QCOMPARE(seen.title, QStringLiteral("Warning"));
        QCOMPARE(seen.buttons, QStringList{"OK"});
        QVERIFY(seen.okIsDefault);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void titles()
    {
        QCOMPARE(showAndAnswer([] { message_box::showError(nullptr, QStringLiteral("x")); }, pressEnter).title,
                 QStringLiteral("Error"));
        const std::runtime_error error("File not found");
        QCOMPARE(showAndAnswer([&] { message_box::showUnhandledError(nullptr, error); }, pressEnter).title,
                 message_box::applicationTitle());
    }

    void centredAndWrappedToHalfTheScreen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << "Файл 'E-mails.txt' не найден!";
        QTest::newRow("long") << QString("Теперь вставляй из буфера строку 1 и жми ОК! ").repeated(40);
    }

    void centredAndWrappedToHalfTheScreen()
    {
        QFETCH(QString, text);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const Seen seen = showAndAnswer([&] { message_box::showError(nullptr, text); }, pressEnter);
        // One pixel of slack, as QRect::center() has to round to a whole pixel when a side is
        // even.
        QVERIFY(qAbs(seen.frame.center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(seen.frame.center().y() - screen.center().y()) <= 1);
        QVERIFY(seen.message.width() <= screen.width() / 2);
        // The short text has 29 characters and must fit on one line; the long one has 45 * 40 =
        // 1800 and must wrap.
        QCOMPARE(seen.messageLines > 1, text.size() > 40);
    }

    void applicationTitleFollowsTheProgramFile()
    {
        // This test's program file is message_box_test.
        QCOMPARE(message_box::applicationTitle(), QStringLiteral("message_box_test"));
    }
};

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
