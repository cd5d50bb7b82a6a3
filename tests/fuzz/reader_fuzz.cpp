// Differential fuzzing of the address list file reader: the fast count and the
// read-line loop on each search the processor runs, the trimmed entries and the
// copy run's clipboard lines for every N are checked against a small reference
// model of the line rules, for 8-bit lists and for lists with a UTF-8 or a UTF-16
// mark; a UTF-16 list's model works on its characters.
#include "code_page.h"
#include "copy_run.h"
#include "decoded_list_source.h"
#include "line_count.h"
#include "line_reader.h"
#include "memory_source.h"
#include "trim_entry.h"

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

// UTF-16 units decoded one character at a time: a pair of surrogates is one
// character, an unpaired surrogate and an odd last byte are each U+FFFD.
std::u32string referenceUtf16Characters(std::string_view bytes, bool bigEndian)
{
    std::vector<char32_t> units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(bigEndian ? (first << 8 | second) : (second << 8 | first));
    }
    std::u32string characters;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        const bool lead = unit >= 0xD800 && unit < 0xDC00;
        const bool trail = unit >= 0xDC00 && unit < 0xE000;
        if (lead && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            characters += 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else {
            characters += lead || trail ? char32_t(0xFFFD) : unit;
        }
    }
    if (bytes.size() % 2 != 0)
        characters += 0xFFFD;
    return characters;
}

std::string referenceUtf8(std::u32string_view characters)
{
    std::string bytes;
    for (const char32_t c : characters) {
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (c < 0x800) {
            bytes += {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
        } else if (c < 0x10000) {
            bytes += {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
                      static_cast<char>(0x80 | (c & 0x3F))};
        } else {
            bytes += {static_cast<char>(0xF0 | c >> 18), static_cast<char>(0x80 | (c >> 12 & 0x3F)),
                      static_cast<char>(0x80 | (c >> 6 & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
        }
    }
    return bytes;
}

// The line rules on characters, and the entries trimmed of U+0000 to U+0020, as UTF-8.
void referenceUtf16Entries(std::string_view bytes, bool bigEndian, std::vector<std::string> &lines,
                           std::vector<std::string> &entries)
{
    std::u32string characters = referenceUtf16Characters(bytes, bigEndian);
    characters = characters.substr(0, characters.find(U'\x1a'));
    std::size_t pos = 0;
    while (pos < characters.size()) {
        std::size_t cr = characters.find(U'\r', pos);
        if (cr == std::u32string::npos)
            cr = characters.size();
        std::u32string_view line = std::u32string_view(characters).substr(pos, cr - pos);
        lines.push_back(referenceUtf8(line));
        while (!line.empty() && line.front() <= 32)
            line.remove_prefix(1);
        while (!line.empty() && line.back() <= 32)
            line.remove_suffix(1);
        entries.push_back(referenceUtf8(line));
        pos = cr + 1;
        if (pos < characters.size() && characters[pos] == U'\n')
            ++pos;
    }
}

// Well-formed UTF-8, decoded a character at a time.
bool referenceIsUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : lead >> 3 == 30 ? 4 : 0;
        if (length == 0 || i + length > bytes.size())
            return false;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if (next >> 6 != 2)
                return false;
            c = c << 6 | (next & 0x3F);
        }
        const char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < shortest[length] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))
            return false;
        i += length;
    }
    return true;
}

std::string cutAtNul(const std::string &line)
{
    return line.substr(0, line.find('\0'));
}

// Each entry's bytes and text; a UTF-16 list's bytes are its UTF-8 text here.
std::vector<addresses::ClipboardLine> referenceClipboardLines(const std::vector<std::string> &entries, bool utf16,
                                                              std::size_t perLine)
{
    std::vector<addresses::ClipboardLine> clipboardLines;
    for (std::size_t first = 0; first < entries.size(); first += perLine) {
        std::string bytes;
        std::string text;
        for (std::size_t i = first; i < std::min(first + perLine, entries.size()); ++i) {
            const std::string &entry = entries[i];
            const std::string separator = i == first ? "" : ", ";
            bytes += separator + entry;
            text += separator;
            if (utf16 || referenceIsUtf8(entry))
                text += entry;
            else
                addresses::appendAnsiCodePageText(entry, text);
        }
        clipboardLines.push_back({cutAtNul(bytes), cutAtNul(text)});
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

void checkReadLoop(addresses::ByteSource &source, std::size_t block, const addresses::LineEndScan &scan,
                   const std::vector<std::string> &lines, const std::vector<std::string> &entries)
{
    addresses::LineReader reader(source, block, scan);
    std::vector<std::string> read;
    while (!reader.atEnd())
        read.push_back(reader.readLine());
    check(read == lines, "read-line loop", scan.name);
    for (std::size_t i = 0; i < read.size(); ++i)
        check(addresses::trimEntry(read[i]) == entries[i], "trimmed entry", scan.name);
}

class ModelWindow final : public addresses::Window {
public:
    void showTotal(std::int64_t) override {}
    void showProgress(std::int64_t, std::int64_t shownRemaining) override { remaining = std::to_string(shownRemaining); }
    void showLinesCopied(std::int64_t) override {}
    void showDone() override { done = true; }
    void endWithError(const std::string &) override {}

    std::string remaining = "unset";
    bool done = false;
};

class CollectingClipboard final : public addresses::Clipboard {
public:
    void place(addresses::ClipboardLine line) override { placed.push_back(std::move(line)); }
    std::vector<addresses::ClipboardLine> placed;
};

class CountingPrompt final : public addresses::Prompt {
public:
    void showWarning(const std::string &) override { ++shown; }
    std::size_t shown = 0;
};

} // namespace

// The mark the fuzzer puts in front of its bytes, chosen by the first byte.
constexpr std::string_view kMarks[] = {"", "\xef\xbb\xbf", "\xff\xfe", "\xfe\xff"};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks a tiny block size, so CR LF pairs, Ctrl-Z and UTF-16
    // units straddle blocks, and a mark; the bytes may bring a mark of their own.
    const std::size_t tinyBlock = 1 + data[0] % 7;
    const std::string_view mark = kMarks[data[0] / 7 % 4];
    const std::string bytes = std::string(mark) + std::string(reinterpret_cast<const char *>(data) + 1, size - 1);

    const std::string_view view(bytes);
    const bool littleEndian = view.starts_with("\xff\xfe");
    const bool bigEndian = view.starts_with("\xfe\xff");
    const bool utf16 = littleEndian || bigEndian;
    std::vector<std::string> lines;
    std::vector<std::string> entries;
    if (utf16) {
        referenceUtf16Entries(view.substr(2), bigEndian, lines, entries);
    } else {
        lines = referenceLines(view.starts_with(kMarks[1]) ? view.substr(3) : view);
        for (const auto &line : lines)
            entries.push_back(referenceEntry(line));
    }

    // Every search this processor runs, each on its own against the model; a list
    // with no mark is also read straight from the file, as the 8-bit path does it.
    const bool noMark = !utf16 && !view.starts_with(kMarks[1]);
    for (const std::size_t block : {tinyBlock, addresses::kListBlockSize}) {
        MemorySource countSource(bytes, block);
        check(addresses::countListLines(countSource) == static_cast<std::int64_t>(lines.size()), "count");
    }
    for (const addresses::LineEndScan &scan : addresses::lineEndScansOfThisProcessor()) {
        for (const std::size_t block : {tinyBlock, addresses::kListBlockSize}) {
            MemorySource listCountSource(bytes, block);
            check(addresses::DecodedListSource(listCountSource).countLines(scan) == static_cast<std::int64_t>(lines.size()),
                  "list count", scan.name);
            MemorySource rawCountSource(bytes, block);
            check(!noMark || addresses::countEightBitLines(rawCountSource, block, scan) == static_cast<std::int64_t>(lines.size()),
                  "8-bit count", scan.name);

            MemorySource readSource(bytes, block);
            addresses::DecodedListSource text(readSource);
            check(text.isUtf16() == utf16, "encoding");
            checkReadLoop(text, block, scan, lines, entries);
            if (noMark) {
                MemorySource rawReadSource(bytes, block);
                checkReadLoop(rawReadSource, block, scan, lines, entries);
            }
        }
    }

    for (int perLine = 1; perLine <= 15; ++perLine) {
        ModelWindow window;
        CollectingClipboard clipboard;
        CountingPrompt prompt;
        MemorySource file(bytes, tinyBlock);
        addresses::copyRun(file, {static_cast<std::int64_t>(lines.size()), perLine}, window, clipboard, prompt);
        const auto expected = referenceClipboardLines(entries, utf16, static_cast<std::size_t>(perLine));
        check(clipboard.placed == expected, "clipboard lines");
        check(prompt.shown == expected.size(), "one prompt per clipboard line");
        check(window.done, "done state");
        check(window.remaining == (lines.empty() ? "unset" : "0"), "remaining counter");
    }
    return 0;
}
