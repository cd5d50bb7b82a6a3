#pragma once

#include "copy_run.h"

class QWidget;

// The copy run's prompt as a modal warning box over the main window.
class WarningPrompt final : public addresses::Prompt {
public:
    explicit WarningPrompt(QWidget *parent) : parent_(parent) {}
    void showWarning(const std::string &text) override;

private:
    QWidget *parent_;
};
