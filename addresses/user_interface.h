#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace addresses {

// The main window as the start-up check and the copy run report to it; each
// front-end decides which of its controls show what.
class Window {
public:
    virtual ~Window() = default;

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

// Appends part to form; an empty form takes it over, so a huge part is not copied.
inline void appendTakingOver(std::string &form, std::string &&part)
{
    if (form.empty())
        form = std::move(part);
    else
        form += part;
}

// A clipboard line in the two forms that pasting programs ask for. Where they are
// the same bytes, as for an ASCII or UTF-8 list, it holds them once.
class ClipboardLine final {
public:
    ClipboardLine() = default;
    // Held once when the two are equal.
    ClipboardLine(std::string bytes, std::string text) : bytes_(std::move(bytes))
    {
        if (text != bytes_) {
            text_ = std::move(text);
            textIsBytes_ = false;
        }
    }

    // For programs that ask for 8-bit text (CF_TEXT; STRING, TEXT and text/plain):
    // an 8-bit list's bytes exactly as the file holds them, a UTF-16 list's text
    // as the system's 8-bit text.
    const std::string &bytes() const { return bytes_; }
    // For programs that ask for Unicode (CF_UNICODETEXT; UTF8_STRING and
    // text/plain;charset=utf-8), in UTF-8: the characters each entry stands for.
    const std::string &text() const { return textIsBytes_ ? bytes_ : text_; }
    bool textIsBytes() const { return textIsBytes_; }

    // Adds the same bytes to both forms.
    void appendToBoth(std::string part)
    {
        if (textIsBytes_)
            appendTakingOver(bytes_, std::move(part));
        else
            changeEachForm([&part](std::string &form) { form += part; });
    }
    // Both forms as strings of their own, for a part that differs between them.
    struct Forms {
        std::string &bytes;
        std::string &text;
    };
    Forms separateForms()
    {
        if (textIsBytes_) {
            text_ = bytes_;
            textIsBytes_ = false;
        }
        return {bytes_, text_};
    }
    // Changes each form alike, and the shared one once.
    template <typename Change>
    void changeEachForm(Change &&change)
    {
        change(bytes_);
        if (!textIsBytes_)
            change(text_);
    }

    bool operator==(const ClipboardLine &other) const
    {
        return bytes() == other.bytes() && text() == other.text();
    }

private:
    std::string bytes_;
    std::string text_; // empty while the text is the bytes
    bool textIsBytes_ = true;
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
