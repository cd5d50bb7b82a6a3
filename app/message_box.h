#pragma once

#include <QString>

#include <exception>
#include <utility>

class QWidget;

// The program's modal boxes: one "OK" button that is both default and cancel,
// centred on the screen, with the text wrapped to at most half the screen's width.
namespace message_box {

void showError(QWidget *parent, const QString &text);
void showWarning(QWidget *parent, const QString &text);
// The report for an error that ended a handler, titled with the application's title.
void showUnhandledError(QWidget *parent, const std::exception &error);

// The application's title, from this program's file.
QString applicationTitle();

// Runs a handler so that no exception leaves it: an error ends it and is reported.
template<typename Handler>
void runReportingErrors(QWidget *parent, Handler &&handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception &error) {
        showUnhandledError(parent, error);
    }
}

} // namespace message_box
