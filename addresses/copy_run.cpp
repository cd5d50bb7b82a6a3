#include "copy_run.h"

#include "address_file.h"
#include "file_system.h"

#include <string_view>
#include <utility>

namespace addresses {
namespace {

constexpr std::string_view kSeparator = ", ";

class Run final {
public:
    Run(ByteSource &file, Window &window, Clipboard &clipboard, Prompt &prompt)
        : file_(file), window_(window), clipboard_(clipboard), prompt_(prompt),
          remaining_(window.shownTotal())
    {
    }

    void execute()
    {
        LineReader reader(file_);
        while (!reader.atEnd())
            addEntry(trimEntry(reader.readLine()));
        file_.close();
        if (inLineCount_ > 0) {
            pendingLine_.resize(pendingLine_.size() - kSeparator.size());
            placeLine();
        }
        window_.showDone();
    }

private:
    void addEntry(std::string entry)
    {
        ++inLineCount_;
        window_.showProgress(++read_, --remaining_);
        if (pendingLine_.empty())
            pendingLine_ = std::move(entry);
        else
            pendingLine_ += entry;
        const int addressesPerLine = window_.addressesPerLine();
        if (inLineCount_ < addressesPerLine)
            pendingLine_ += kSeparator;
        if (inLineCount_ == addressesPerLine) {
            inLineCount_ = 0;
            placeLine();
        }
    }

    // The pending line is handed to the clipboard and so starts afresh.
    void placeLine()
    {
        window_.showLinesCopied(++linesCopied_);
        std::string text = std::exchange(pendingLine_, std::string());
        // Plain text cannot carry a NUL, so the clipboard line ends at the first one.
        if (const std::size_t nul = text.find('\0'); nul != std::string::npos)
            text.resize(nul);
        clipboard_.place(std::move(text));
        prompt_.showWarning(pastePromptText(linesCopied_));
    }

    ByteSource &file_;
    Window &window_;
    Clipboard &clipboard_;
    Prompt &prompt_;
    std::int64_t read_ = 0;
    std::int64_t remaining_;
    int inLineCount_ = 0;
    std::int64_t linesCopied_ = 0;
    std::string pendingLine_;
};

} // namespace

std::string pastePromptText(std::int64_t lineNumber)
{
    return "Теперь вставляй из буфера строку " + std::to_string(lineNumber) + " и жми ОК!";
}

void copyRun(ByteSource &file, Window &window, Clipboard &clipboard, Prompt &prompt)
{
    Run(file, window, clipboard, prompt).execute();
}

void copyAddressFile(const std::string &fileName, Window &window, Clipboard &clipboard, Prompt &prompt)
{
    const auto file = openFile(fileName);
    copyRun(*file, window, clipboard, prompt);
}

} // namespace addresses
