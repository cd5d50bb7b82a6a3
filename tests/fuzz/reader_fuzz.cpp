// Differential fuzzing of the address list file reader: the fast count and the
// read-line loop on each search the processor runs, the trimmed entries and the
// copy run's clipboard lines for every N are checked against a small reference
// model of the line rules.
#include "address_file.h"
#include "copy_run.h"
#include "memory_source.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

// The line rules, written for clarity rather than speed.
std::vector<std::string> referenceLines(std::string_view bytes)
{
    const std::string_view data = bytes.substr(0, bytes.find('\x1a'));
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < data.size()) {
        const std::size_t cr = data.find('\r', pos);
        if (cr == std::string_view::npos) {
            lines.emplace_back(data.substr(pos));
            break;
        }
        lines.emplace_back(data.substr(pos, cr - pos));
        pos = cr + 1;
        if (pos < data.size() && data[pos] == '\n')
            ++pos;
    }
    return lines;
}

std::string referenceEntry(const std::string &line)
{
    std::size_t first = 0;
    std::size_t last = line.size();
    while (first < last && static_cast<unsigned char>(line[first]) <= 32)
        ++first;
    while (last > first && static_cast<unsigned char>(line[last - 1]) <= 32)
        --last;
    return line.substr(first, last - first);
}

std::vector<std::string> referenceClipboardLines(const std::vector<std::string> &entries, std::size_t perLine)
{
    std::vector<std::string> clipboardLines;
    for (std::size_t first = 0; first < entries.size(); first += perLine) {
        std::string line;
        for (std::size_t i = first; i < std::min(first + perLine, entries.size()); ++i)
            line += (i == first ? "" : ", ") + entries[i];
        clipboardLines.push_back(line.substr(0, line.find('\0')));
    }
    return clipboardLines;
}

void check(bool holds, const char *what, const char *scan = "")
{
    if (!holds) {
        std::fprintf(stderr, "mismatch: %s %s\n", what, scan);
        std::abort();
    }
}

class ModelWindow final : public addresses::Window {
public:
    ModelWindow(std::size_t total, int perLine) : total_(static_cast<std::int64_t>(total)), perLine_(perLine) {}
    std::int64_t shownTotal() const override { return total_; }
    int addressesPerLine() const override { return perLine_; }
    void showTotal(std::int64_t) override {}
    void showProgress(std::int64_t, std::int64_t shownRemaining) override { remaining = std::to_string(shownRemaining); }
    void showLinesCopied(std::int64_t) override {}
    void showDone() override { done = true; }
    void endWithError(const std::string &) override {}

    std::string remaining = "unset";
    bool done = false;

private:
    std::int64_t total_;
    int perLine_;
};

class CollectingClipboard final : public addresses::Clipboard {
public:
    void place(std::string bytes) override { placed.push_back(std::move(bytes)); }
    std::vector<std::string> placed;
};

class CountingPrompt final : public addresses::Prompt {
public:
    void showWarning(const std::string &) override { ++shown; }
    std::size_t shown = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks a tiny block size, so CR LF pairs and Ctrl-Z straddle blocks.
    const std::size_t tinyBlock = 1 + data[0] % 7;
    const std::string bytes(reinterpret_cast<const char *>(data) + 1, size - 1);

    const std::vector<std::string> lines = referenceLines(bytes);
    std::vector<std::string> entries;
    for (const auto &line : lines)
        entries.push_back(referenceEntry(line));

    // Every search this processor runs, each on its own against the model.
    for (const addresses::LineEndScan &scan : addresses::lineEndScansOfThisProcessor()) {
        for (const std::size_t block : {tinyBlock, addresses::LineReader::kBlockSize}) {
            MemorySource countSource(bytes, block);
            check(addresses::countLines(countSource, block, scan) == static_cast<std::int64_t>(lines.size()), "count",
                  scan.name);

            MemorySource readSource(bytes, block);
            addresses::LineReader reader(readSource, block, scan);
            std::vector<std::string> read;
            while (!reader.atEnd())
                read.push_back(reader.readLine());
            check(read == lines, "read-line loop", scan.name);
            for (std::size_t i = 0; i < read.size(); ++i)
                check(addresses::trimEntry(read[i]) == entries[i], "trimmed entry", scan.name);
        }
    }

    for (int perLine = 1; perLine <= 15; ++perLine) {
        ModelWindow window(lines.size(), perLine);
        CollectingClipboard clipboard;
        CountingPrompt prompt;
        MemorySource file(bytes, tinyBlock);
        addresses::copyRun(file, window, clipboard, prompt);
        const auto expected = referenceClipboardLines(entries, static_cast<std::size_t>(perLine));
        check(clipboard.placed == expected, "clipboard lines");
        check(prompt.shown == expected.size(), "one prompt per clipboard line");
        check(window.done, "done state");
        check(window.remaining == (lines.empty() ? "unset" : "0"), "remaining counter");
    }
    return 0;
}
