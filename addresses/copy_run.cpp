#include "copy_run.h"

#include "byte_source.h"
#include "decoded_list_source.h"
#include "entry_text.h"
#include "file_system.h"
#include "line_reader.h"
#include "trim_entry.h"

#include <optional>
#include <string_view>
#include <utility>

namespace addresses {
namespace {

constexpr std::string_view kSeparator = ", ";

// The list as the run reads it. Its data ending short of the size the file had
// when opened, or its name leading at the end to another file or a shorter one,
// means it changed under the run (an editor saving in place, a sync tool): that
// is a failed read, so that a line cut by it is neither placed nor called done.
class UnchangedList final : public ByteSource {
public:
    explicit UnchangedList(ListFile &file) : file_(file), opened_(file.opened()) {}

    std::size_t read(std::span<char> buffer) override
    {
        const std::size_t size = file_.read(buffer);
        delivered_ += size;
        if (size == 0 && delivered_ < opened_.size)
            throw changed();
        return size;
    }

    // Closed first: a file deleted while open may keep its name until then.
    void close() override
    {
        file_.close();
        const std::optional<FileState> now = file_.underName();
        if (!now || now->device != opened_.device || now->file != opened_.file || now->size < opened_.size)
            throw changed();
    }

private:
    static IoError changed() { return IoError(0, kListChangedText); }

    ListFile &file_;
    const FileState opened_;
    std::uint64_t delivered_ = 0;
};

class CopyRun final {
public:
    CopyRun(ListFile &file, const RunStart &start, Window &window, Clipboard &clipboard, Prompt &prompt)
        : file_(file), window_(window), clipboard_(clipboard), prompt_(prompt),
          addressesPerLine_(start.addressesPerLine), remaining_(start.total)
    {
    }

    void execute()
    {
        DecodedListSource list(file_);
        LineReader reader(list);
        while (!reader.atEnd())
            addEntry(trimEntry(reader.readLine()), list.isUtf16());
        file_.close();
        if (inLineCount_ > 0) {
            pendingLine_.changeEachForm([](std::string &form) { form.resize(form.size() - kSeparator.size()); });
            placeLine();
        }
        window_.showDone();
    }

private:
    void addEntry(std::string entry, bool fromUtf16List)
    {
        ++inLineCount_;
        window_.showProgress(++read_, --remaining_);
        appendEntry(pendingLine_, std::move(entry), fromUtf16List);
        if (inLineCount_ < addressesPerLine_)
            pendingLine_.changeEachForm([](std::string &form) { form += kSeparator; });
        if (inLineCount_ == addressesPerLine_) {
            inLineCount_ = 0;
            placeLine();
        }
    }

    // Plain text cannot carry a NUL, so the clipboard line ends at the first one.
    static void cutAtNul(std::string &line)
    {
        if (const std::size_t nul = line.find('\0'); nul != std::string::npos)
            line.resize(nul);
    }

    // The pending line is handed to the clipboard and so starts afresh.
    void placeLine()
    {
        window_.showLinesCopied(++linesCopied_);
        ClipboardLine line = std::exchange(pendingLine_, ClipboardLine());
        line.changeEachForm(cutAtNul);
        clipboard_.place(std::move(line));
        prompt_.showWarning(pastePromptText(linesCopied_));
    }

    UnchangedList file_;
    Window &window_;
    Clipboard &clipboard_;
    Prompt &prompt_;
    const int addressesPerLine_;
    std::int64_t read_ = 0;
    std::int64_t remaining_;
    int inLineCount_ = 0;
    std::int64_t linesCopied_ = 0;
    ClipboardLine pendingLine_;
};

} // namespace

std::string pastePromptText(std::int64_t lineNumber)
{
    return "Теперь вставляй из буфера строку " + std::to_string(lineNumber) + " и жми ОК!";
}

void copyRun(ListFile &file, const RunStart &start, Window &window, Clipboard &clipboard, Prompt &prompt)
{
    CopyRun(file, start, window, clipboard, prompt).execute();
}

void copyAddressFile(const std::string &fileName, const RunStart &start, Window &window, Clipboard &clipboard,
                     Prompt &prompt)
{
    const auto file = openFile(fileName);
    copyRun(*file, start, window, clipboard, prompt);
}

} // namespace addresses
