#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace addresses {

class ByteSource;

// The main window's controls that a copy run reads or changes.
enum class Control { Edit1, Edit2, Edit3, Label7, Label8, Button1, Button2 };

// The main window as the copy run sees it; texts (of edits and labels) are UTF-8.
class Window {
public:
    virtual ~Window() = default;
    virtual std::string text(Control control) const = 0;
    virtual void setText(Control control, const std::string &text) = 0;
    virtual int spinEdit1Value() const = 0;
    virtual void setEnabled(Control control, bool enabled) = 0;
    virtual void setVisible(Control control, bool visible) = 0;
};

// The system clipboard; place() replaces its whole content with one plain-text item.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Takes the bytes over, so a huge line is not held twice; throws
    // ClipboardError when the clipboard cannot be taken.
    virtual void place(std::string bytes) = 0;
};

class ClipboardError final : public std::runtime_error {
public:
    ClipboardError() : std::runtime_error("Cannot open clipboard") {}
};

// The modal warning box that waits until the user has pasted a line.
class Prompt {
public:
    virtual ~Prompt() = default;
    virtual void showWarning(const std::string &text) = 0;
};

std::string pastePromptText(std::int64_t lineNumber);

// Walks the address list file once and puts its entries on the clipboard,
// addresses-per-line at a time, prompting after each line; ends in the Done state.
// Errors propagate; the window's counters then keep their last values.
void copyRun(ByteSource &file, Window &window, Clipboard &clipboard, Prompt &prompt);

} // namespace addresses
