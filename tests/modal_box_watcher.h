#pragma once

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QDialog>
#include <QLabel>
#include <QStringList>
#include <QTest>
#include <QTimer>

// Answers every modal box that comes up, the way a user would, and remembers
// each one's title and message.
class ModalBoxWatcher final : public QObject {
public:
    ModalBoxWatcher()
    {
        connect(&timer_, &QTimer::timeout, this, &ModalBoxWatcher::answerOpenBox);
        timer_.start(10);
    }

    void answerWith(Qt::Key answer) { answer_ = answer; }

    QStringList seen;       // "title|message"
    QStringList clipboards; // clipboard text while each box was up

private:
    void answerOpenBox()
    {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        const auto *message = box->findChild<QLabel *>(QStringLiteral("message"));
        seen << box->windowTitle() + u'|' + (message ? message->text() : QString());
        if (QGuiApplication::clipboard()->mimeData())
            clipboards << QString::fromUtf8(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain")));
        QTest::keyClick(box, answer_);
    }

    Qt::Key answer_ = Qt::Key_Return;
    QTimer timer_;
};
