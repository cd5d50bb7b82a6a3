#pragma once

#include "user_interface.h"

#include <exception>
#include <functional>
#include <string>

#include <windows.h>

namespace win32 {

// The error box of the start-up check: "Error", stop icon, one OK.
void showError(HWND owner, const std::string &text);

// The standard report of an error that ended a handler: titled with the
// application's title, the error's text and a full stop.
void reportError(HWND owner, const std::exception &error);

// Runs a handler's work; whatever it throws is shown as the standard report.
void runReportingErrors(HWND owner, const std::function<void()> &work);

// The application's title, from this program's file.
std::wstring applicationTitle();

// The warning box that waits while the user pastes a line.
class WarningPrompt final : public addresses::Prompt {
public:
    explicit WarningPrompt(HWND owner) : owner_(owner) {}
    void showWarning(const std::string &text) override;

private:
    HWND owner_;
};

} // namespace win32
