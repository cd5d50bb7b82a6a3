#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace addresses {

// The main window as the start-up check and the copy run report to it; each
// front-end decides which of its controls show what.
class Window {
public:
    virtual ~Window() = default;

    // The total shown since start-up ("0" until a count succeeded): a run's remaining count starts from it.
    virtual std::int64_t shownTotal() const = 0;
    // The addresses-per-line choice, 1 to 15.
    virtual int addressesPerLine() const = 0;

    // The start-up count, shown as the total and as remaining.
    virtual void showTotal(std::int64_t total) = 0;
    // The addresses read so far in this run, and those still to read.
    virtual void showProgress(std::int64_t read, std::int64_t remaining) = 0;
    virtual void showLinesCopied(std::int64_t lines) = 0;
    // Every line is copied: the copy button goes, the done notice and the exit button come.
    virtual void showDone() = 0;
    // Start-up cannot go on: the error box with this text (UTF-8), then the window closes.
    virtual void endWithError(const std::string &message) = 0;
};

// A clipboard line in the two forms that pasting programs ask for.
struct ClipboardLine final {
    // For programs that ask for 8-bit text (CF_TEXT; STRING, TEXT and text/plain):
    // an 8-bit list's bytes exactly as the file holds them, a UTF-16 list's text
    // as the system's 8-bit text.
    std::string bytes;
    // For programs that ask for Unicode (CF_UNICODETEXT; UTF8_STRING and
    // text/plain;charset=utf-8), in UTF-8: the characters each entry stands for.
    std::string text;

    bool operator==(const ClipboardLine &) const = default;
};

// The system clipboard; place() replaces its whole content with one plain-text item.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Takes the line over, so a huge line is not held once more; throws
    // ClipboardError when the clipboard cannot be taken.
    virtual void place(ClipboardLine line) = 0;
};

class ClipboardError final : public std::runtime_error {
public:
    ClipboardError() : std::runtime_error("Cannot open clipboard") {}
};

// The modal warning box that waits until the user has pasted a line; its text is UTF-8.
class Prompt {
public:
    virtual ~Prompt() = default;
    virtual void showWarning(const std::string &text) = 0;
};

} // namespace addresses
