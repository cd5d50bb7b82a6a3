#include "application.h"
#include "main_window.h"
#include "modal_box_watcher.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// What the window showed each time it was painted.
class PaintRecorder final : public QObject {
public:
    struct Paint {
        qint64 msSinceShown;
        bool active;
        QString total;
        bool copyButtonFocused;
    };

    explicit PaintRecorder(MainWindow &window) : window_(window) { window_.installEventFilter(this); }

    void windowShown() { shown_.start(); }
    QList<Paint> paints;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &window_ && event->type() == QEvent::Paint)
            paints.append({shown_.elapsed(), window_.isActiveWindow(),
                           window_.findChild<QLineEdit *>(QStringLiteral("totalCounter"))->text(),
                           window_.findChild<QPushButton *>(QStringLiteral("copyButton"))->hasFocus()});
        return false;
    }

private:
    MainWindow &window_;
    QElapsedTimer shown_;
};

} // namespace

// The window's first paint on a real X server: without a window manager, where
// the activation follows the map at once, or under one, which frames the window,
// has it take the size that leaves the designed outer size, and activates it.
class FirstPaintTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        prepareApplication();
        QDir::setCurrent(folder_.path());
        QFile list(folder_.filePath(QStringLiteral("E-mails.txt")));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("a@example.org\r\nb@example.org\r\nc@example.org\r\n");
    }

    // Painted once, already with the start-up count and the focus on the copy button;
    // painted without them only if the activation took longer than the window waits for it.
    void paintedOnceWithTheCountsAndTheFocus()
    {
        ModalBoxWatcher boxes;
        MainWindow window;
        PaintRecorder recorder(window);
        recorder.windowShown();
        window.show();
        QTRY_VERIFY(!recorder.paints.isEmpty() && window.findChild<QLineEdit *>(QStringLiteral("totalCounter"))->text() == u"3");
        // Past the window's wait for its activation before it paints without it.
        QTest::qWait(MainWindow::kFirstPaintWaitMs + 50);
        QVERIFY(boxes.seen.isEmpty());
        const PaintRecorder::Paint &first = recorder.paints.front();
        if (!first.active) {
            // The window's wait for its activation before it paints without it.
            QVERIFY2(first.msSinceShown >= MainWindow::kFirstPaintWaitMs, "painted before it was active");
            return;
        }
        QCOMPARE(first.total, QStringLiteral("3"));
        QVERIFY(first.copyButtonFocused);
        QCOMPARE(recorder.paints.size(), 1);
    }

private:
    QTemporaryDir folder_;
};

QTEST_MAIN(FirstPaintTest)
#include "first_paint_test.moc"
