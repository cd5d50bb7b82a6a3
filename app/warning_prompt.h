#pragma once

#include "copy_run.h"

class QWidget;

// The copy run's prompt as a modal warning box over the main window.
class WarningPrompt final : public addresses::Prompt {
public:
    // Thrown through the copy run when the program is to end at a prompt: no error,
    // nothing to report, and no line after the one on the clipboard.
    struct ProgramEnding final {};

    explicit WarningPrompt(QWidget *parent) : parent_(parent) {}
    void showWarning(const std::string &text) override;

private:
    QWidget *parent_;
};
