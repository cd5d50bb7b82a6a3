/*
 * Drives copyRun and the line readers beneath it over in-memory lists and checks what reaches the
 * window, the clipboard and the prompts. FakeWindow and FakeClipboard keep the latest counters and
 * the placed lines, and FakePrompt reads both at the moment a prompt comes up, so the tests can
 * judge the order of steps as well as the end result. Tables of cases cover grouping and trimming,
 * encodings and byte orders at several read sizes, injected failures, and lists changed while the
 * first prompt is up.
 */
#include "copy_run.h"
#include "decoded_list_source.h"
#include "line_count.h"
#include "line_reader.h"
#include "memory_source.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// Records what the run shows, and what the counters said when each prompt came up.
class FakeWindow final : public addresses::Window {
public:
    // A call here fails the test without stopping it, so the remaining checks still report.
    void showTotal(std::int64_t) override { ADD_FAILURE() << "a copy run does not change the total"; }
    void showProgress(std::int64_t read, std::int64_t remaining) override
    {
        read_ = std::to_string(read);
        remaining_ = std::to_string(remaining);
    }
    void showLinesCopied(std::int64_t lines) override { linesCopied_ = std::to_string(lines); }
    void showDone() override { done_ = true; }
    void endWithError(const std::string &) override { ADD_FAILURE() << "a copy run does not end the program"; }

    const std::string &read() const { return read_; }
    const std::string &remaining() const { return remaining_; }
    const std::string &linesCopied() const { return linesCopied_; }
    bool isDone() const { return done_; }

private:
    // The counters start at "0", so a run over an empty list can expect "0" whether or not it ever
    // reports progress.
    std::string read_ = "0";
    std::string remaining_ = "0";
    std::string linesCopied_ = "0";
    bool done_ = false;
};

class FakeClipboard final : public addresses::Clipboard {
public:
    void place(addresses::ClipboardLine line) override
    {
        // The number of lines already placed is the index of the one arriving: with
        // failingPlacement 1 the first line is kept and the second throws. Throwing before either
        // push leaves the refused line out of both vectors.
        if (placed.size() == failingPlacement)
            throw addresses::ClipboardError();
        // The bytes are copied out before the line is moved into the second vector; after the move
        // they could no longer be relied on.
        placed.push_back(line.bytes());
        lines.push_back(std::move(line));
    }

    // The bytes of each line, and each line whole.
    std::vector<std::string> placed;
    std::vector<addresses::ClipboardLine> lines;
    // The largest size_t is an index the vector cannot reach in a test, so by default no placement
    // fails.
    std::size_t failingPlacement = static_cast<std::size_t>(-1);
};

// A copy of the state at one prompt. It holds strings, not references, because the window and
// clipboard go on changing after the prompt returns.
struct PromptSeen {
    std::string text;
    std::string clipboard;
    std::string read;
    std::string remaining;
    std::string linesCopied;
    bool operator==(const PromptSeen &) const = default;
};

class FakePrompt final : public addresses::Prompt {
public:
    // Both fakes are held by reference, so they must outlive the prompt and be the same objects
    // that are passed to copyRun.
    FakePrompt(const FakeWindow &window, const FakeClipboard &clipboard) : window_(window), clipboard_(clipboard) {}
    void showWarning(const std::string &text) override
    {
        // The last placed line stands for the clipboard's content; before any placement it reads
        // as empty, which would expose a prompt shown too early.
        seen.push_back({text, clipboard_.placed.empty() ? "" : clipboard_.placed.back(), window_.read(),
                        window_.remaining(), window_.linesCopied()});
        // The entry was pushed just above, so a size of 1 means this is the first prompt. The
        // function is tested first because calling an empty std::function throws.
        if (seen.size() == 1 && whileTheFirstIsUp)
            whileTheFirstIsUp();
    }

    std::vector<PromptSeen> seen;
    // What happens while the user is away pasting line 1.
    std::function<void()> whileTheFirstIsUp;

private:
    const FakeWindow &window_;
    const FakeClipboard &clipboard_;
};

// Each entry gets its CR LF, the last one too, so seven one-letter entries make 7 * 3 = 21 bytes.
// Failure and cut positions in the tables below are counted on this layout.
std::string linesOf(const std::vector<std::string> &entries)
{
    std::string content;
    for (const auto &entry : entries)
        content += entry + "\r\n";
    return content;
}

std::vector<std::string> numbered(int count)
{
    std::vector<std::string> entries;
    for (int i = 1; i <= count; ++i)
        entries.push_back("user" + std::to_string(i) + "@example.org");
    return entries;
}

// Builds the expected clipboard line from count entries starting at index first, with the
// separator between them and none at the end. For thirty entries, first 15 and count 15 give
// user16 to user30. The range must lie inside the vector, as the index is not checked.
std::string joined(const std::vector<std::string> &entries, std::size_t first, std::size_t count)
{
    std::string line;
    for (std::size_t i = first; i < first + count; ++i)
        line += (i == first ? "" : ", ") + entries[i];
    return line;
}

// The total is what the run is told at its start, not what the content holds, so the two may
// differ on purpose. The final remaining figure is the total less the entries read, and it may go
// below zero: 2 - 4 gives "-2".
struct RunCase {
    const char *name;
    std::string content;
    std::int64_t total;
    int addressesPerLine;
    std::vector<std::string> clipboardLines;
    std::string finalRead;
    std::string finalRemaining;
};

// GoogleTest finds this overload by argument type and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const RunCase &run, std::ostream *out)
{
    *out << run.name;
}

// This and kThirty must stay above kRunCases, whose initialiser reads them; within one source file
// such objects are initialised from top to bottom.
const std::string kLong(3000, 'q');
const std::vector<std::string> kThirty = numbered(30);

// Content with a NUL in it needs its length spelled out, 11 bytes here, or the string would end at
// the NUL. That case also shows that the cut applies to the joined clipboard line and not to the
// entry: the "d" after the NUL is lost from the clipboard, yet all 3 entries count as read.
const std::vector<RunCase> kRunCases = {
    {"SevenByThree", linesOf({"a", "b", "c", "d", "e", "f", "g"}), 7, 3, {"a, b, c", "d, e, f", "g"}, "7", "0"},
    {"ThirtyByFifteen", linesOf(kThirty), 30, 15, {joined(kThirty, 0, 15), joined(kThirty, 15, 15)}, "30", "0"},
    {"OnePerLine", linesOf({"a", "b", "c"}), 3, 1, {"a", "b", "c"}, "3", "0"},
    {"BlankLineTakesAPlace", linesOf({"a", "", "b"}), 3, 3, {"a, , b"}, "3", "0"},
    {"WhitespaceOnlyLineIsEmpty", linesOf({" a ", " \t ", "\tb"}), 3, 2, {"a, ", "b"}, "3", "0"},
    {"LfOnlyFileIsOneEntry", "a\nb\nc\n", 1, 15, {"a\nb\nc"}, "1", "0"},
    {"FileGrownSinceStartUp", linesOf({"a", "b", "c", "d"}), 2, 3, {"a, b, c", "d"}, "4", "-2"},
    {"FileShrunkSinceStartUp", linesOf({"a", "b"}), 5, 15, {"a, b"}, "2", "3"},
    {"NulCutsTheClipboardLine", std::string("a\r\nb\0c\r\nd\r\n", 11), 3, 3, {"a, b"}, "3", "0"},
    {"LongLinesAreNotCut", linesOf({kLong, kLong}), 2, 15, {kLong + ", " + kLong}, "2", "0"},
    {"EmptyFileCopiesNothing", "", 0, 15, {}, "0", "0"},
    {"PartialLineOfEmptyEntries", "\r\n\r\n", 2, 3, {", "}, "2", "0"},
};

class CopyRunCases : public testing::TestWithParam<RunCase> {};

TEST_P(CopyRunCases, PlacesEachLineThenPromptsForIt)
{
    const RunCase &run = GetParam();
    const addresses::RunStart start{run.total, run.addressesPerLine};
    FakeWindow window;
    FakeClipboard clipboard;
    FakePrompt prompt(window, clipboard);
    // Five bytes a read do not match the three-byte entries, so entries and their CR LF pairs get
    // split between reads.
    MemorySource file(run.content, 5);

    addresses::copyRun(file, start, window, clipboard, prompt);

    EXPECT_EQ(clipboard.placed, run.clipboardLines);
    for (const auto &line : clipboard.lines)
        EXPECT_TRUE(line.textIsBytes()) << "ASCII reads the same as text, held once";
    // This must stop the test on a mismatch, since the loop below uses one index for both vectors.
    ASSERT_EQ(prompt.seen.size(), run.clipboardLines.size());
    for (std::size_t i = 0; i < prompt.seen.size(); ++i) {
        EXPECT_EQ(prompt.seen[i].text, addresses::pastePromptText(static_cast<std::int64_t>(i + 1)));
        // Compares the clipboard as it was when the prompt came up, which the final list of placed
        // lines could not show.
        EXPECT_EQ(prompt.seen[i].clipboard, run.clipboardLines[i]) << "prompt shown before its line was placed";
        EXPECT_EQ(prompt.seen[i].linesCopied, std::to_string(i + 1));
    }
    EXPECT_EQ(window.read(), run.finalRead);
    EXPECT_EQ(window.remaining(), run.finalRemaining);
    EXPECT_EQ(window.linesCopied(), std::to_string(run.clipboardLines.size()));
    EXPECT_EQ(file.closes(), 1);
    EXPECT_TRUE(window.isDone());
}

INSTANTIATE_TEST_SUITE_P(Cases, CopyRunCases, testing::ValuesIn(kRunCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Traces one run of seven by three. Progress and the lines-copied count must both include a line
// by the time its prompt shows, so prompt 1 sees 3 read, 7 - 3 = 4 remaining and 1 copied.
TEST(CopyRun, CountersAreCurrentWhenEachPromptIsUp)
{
    const addresses::RunStart start{7, 3};
    FakeWindow window;
    FakeClipboard clipboard;
    FakePrompt prompt(window, clipboard);
    MemorySource file(linesOf({"a", "b", "c", "d", "e", "f", "g"}));
    addresses::copyRun(file, start, window, clipboard, prompt);
    const std::vector<PromptSeen> expected = {
        {addresses::pastePromptText(1), "a, b, c", "3", "4", "1"},
        {addresses::pastePromptText(2), "d, e, f", "6", "1", "2"},
        {addresses::pastePromptText(3), "g", "7", "0", "3"},
    };
    EXPECT_EQ(prompt.seen, expected);
}

TEST(CopyRun, PromptTextIsByteExact)
{
    // The expected text is written as byte escapes, so the comparison does not depend on how this
    // source file's own characters are encoded. The number passed in must appear as a plain
    // decimal digit.
    EXPECT_EQ(addresses::pastePromptText(2),
              "\xd0\xa2\xd0\xb5\xd0\xbf\xd0\xb5\xd1\x80\xd1\x8c \xd0\xb2\xd1\x81\xd1\x82\xd0\xb0\xd0\xb2\xd0\xbb\xd1"
              "\x8f\xd0\xb9 \xd0\xb8\xd0\xb7 \xd0\xb1\xd1\x83\xd1\x84\xd0\xb5\xd1\x80\xd0\xb0 \xd1\x81\xd1\x82\xd1\x80"
              "\xd0\xbe\xd0\xba\xd1\x83 2 \xd0\xb8 \xd0\xb6\xd0\xbc\xd0\xb8 \xd0\x9e\xd0\x9a!");
}

TEST(CopyRun, BytesReachTheClipboardUnchanged)
{
    const std::string cp1251 = "\xc8\xe2\xe0\xed@\xef\xf0\xe8\xec\xe5\xf0.\xf0\xf4";
    const std::string utf8 = "\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd@example.org";
    // These first two bytes would be a UTF-16 mark at the very start of a list. As the third entry
    // they are ordinary bytes, so this entry must not be moved to the front.
    const std::string invalid = "\xff\xfe\xc0\x80@x";
    const addresses::RunStart start{3, 15};
    FakeWindow window;
    FakeClipboard clipboard;
    FakePrompt prompt(window, clipboard);
    MemorySource file(linesOf({cp1251, utf8, invalid}));
    addresses::copyRun(file, start, window, clipboard, prompt);
    EXPECT_EQ(clipboard.placed, std::vector<std::string>{cp1251 + ", " + utf8 + ", " + invalid});
}

// The list's bytes with a UTF-16 mark, in either byte order.
std::string utf16List(std::u16string_view units, bool bigEndian)
{
    // The mark is written in the same byte order as the units that follow. For example "a",
    // 0x0061, comes out as 61 00 after FF FE, or as 00 61 after FE FF.
    std::string bytes = bigEndian ? "\xfe\xff" : "\xff\xfe";
    for (const char16_t unit : units) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xff);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// One list with its expected line count and clipboard lines. A ClipboardLine is written here as
// two strings, first the bytes and then the same line as UTF-8 text; they differ when an entry is
// in the 8-bit code page.
struct EncodingCase {
    std::string name;
    std::string content;
    std::int64_t lines;
    // Fifteen per line: the cases fit on one, or on none.
    std::vector<addresses::ClipboardLine> clipboard;
};

void PrintTo(const EncodingCase &encoding, std::ostream *out)
{
    *out << encoding.name;
}

// Text that is the same in both forms.
addresses::ClipboardLine same(std::string text)
{
    return {text, text};
}

// A UTF-16 list's text as programs asking for 8-bit text get it: the ANSI code
// page on Windows (Windows-1251 under the tests' Russian locale), UTF-8 elsewhere.
addresses::ClipboardLine fromUtf16(std::string text, [[maybe_unused]] std::string windowsBytes)
{
#ifdef _WIN32
    // On Windows the two forms differ: "zoë@x" is expected as "zo?@x" in bytes, since the code
    // page has no such letter, while the text form keeps it.
    return {std::move(windowsBytes), std::move(text)};
#else
    return same(std::move(text));
#endif
}

// The units are given without a mark and once only; encodingCases adds the mark and both byte
// orders.
struct Utf16Case {
    const char *name;
    std::u16string units;
    // Appended after the last unit as it stands, whatever the byte order, which leaves the content
    // with half a unit at its end.
    std::string afterUnits; // an odd last byte
    std::int64_t lines;
    std::vector<addresses::ClipboardLine> clipboard;
};

// Some literals are split in two because a hex escape takes in every hex digit after it: "\x1f"
// followed directly by "a" would be read as one longer escape. An odd last byte is expected to
// become one replacement character of its own, so after a line end it makes a further line, and
// after a lone lead surrogate there are two. After Ctrl-Z it adds nothing, as the data has already
// ended.
const std::vector<Utf16Case> kUtf16Cases = {
    {"CrLfEnds", u"a@x\r\nb@y\r\n", "", 2, {same("a@x, b@y")}},
    {"CrAloneEnds", u"a\rb\r", "", 2, {same("a, b")}},
    {"LoneLfIsText", u"a\nb\n", "", 1, {same("a\nb")}},
    {"CtrlZEndsTheData", u"a\r\n\x1a" u"b\r\n", "", 1, {same("a")}},
    {"NulCutsTheClipboardLine", std::u16string(u"a\r\nb\0c\r\nd", 9), "", 3, {same("a, b")}},
    {"TrimsU0000ToU0020Only", std::u16string(u"\0 \t\x1f" u"a b\x01\r\n\u00a0c\r\n", 14), "", 2,
     {fromUtf16("a b, \u00a0c", "a b, \xa0" "c")}},
    {"JustTheMark", u"", "", 0, {}},
    {"CyrillicAddress", u"пётр@пример.рф\r\n", "", 1,
     {fromUtf16("пётр@пример.рф", "\xef\xb8\xf2\xf0@\xef\xf0\xe8\xec\xe5\xf0.\xf0\xf4")}},
    {"CharacterTheCodePageLacks", u"zoë@x\r\n", "", 1, {fromUtf16("zoë@x", "zo?@x")}},
    {"SurrogatePair", u"\U0001F600@x", "", 1, {fromUtf16("\U0001F600@x", "?@x")}},
    {"UnpairedLeadSurrogateBeforeLineEnd", u"a\xd800\r\nb", "", 2, {fromUtf16("a\uFFFD, b", "a?, b")}},
    {"UnpairedTrailSurrogate", u"\xdc00" u"a", "", 1, {fromUtf16("\uFFFD" "a", "?a")}},
    {"OddLastByteAfterText", u"a\r\nb", "x", 2, {fromUtf16("a, b\uFFFD", "a, b?")}},
    {"OddLastByteAfterLineEnd", u"a\r\n", "x", 2, {fromUtf16("a, \uFFFD", "a, ?")}},
    {"OddLastByteAfterLeadSurrogate", u"a\xd800", "x", 1, {fromUtf16("a\uFFFD\uFFFD", "a??")}},
    {"OddLastByteAfterCtrlZ", u"a\x1a", "x", 1, {same("a")}},
};

std::vector<EncodingCase> encodingCases()
{
    // Without a UTF-16 mark each entry is judged by itself: valid UTF-8 reads as UTF-8, anything
    // else as Windows-1251, and the bytes form stays as it was in the list. The fallback takes the
    // whole entry, so in D0 9F D1 the valid pair D0 9F is read as two code page characters as
    // well. A UTF-8 mark is dropped but does not force the entries after it to be UTF-8.
    std::vector<EncodingCase> cases = {
        {"Utf8MarkIsNoPartOfTheFirstEntry", "\xef\xbb\xbfuser1@example.org\r\nuser2@example.org\r\n", 2,
         {same("user1@example.org, user2@example.org")}},
        {"Utf8MarkOnly", "\xef\xbb\xbf", 0, {}},
        {"Utf8MarkBeforeAWindows1251Entry", "\xef\xbb\xbf\xcf\xe5\xf2\xf0@x\r\n", 1,
         {{"\xcf\xe5\xf2\xf0@x", "Петр@x"}}},
        {"MixedWindows1251AndUtf8Entries",
         "\xcf\xe5\xf2\xf0@\xef\xf0\xe8\xec\xe5\xf0.\xf0\xf4\r\nпётр@пример.рф\r\nuser@example.org\r\n", 3,
         {{"\xcf\xe5\xf2\xf0@\xef\xf0\xe8\xec\xe5\xf0.\xf0\xf4, пётр@пример.рф, user@example.org",
           "Петр@пример.рф, пётр@пример.рф, user@example.org"}}},
        {"InvalidUtf8EntryReadsInTheCodePage", "a@x\r\n\xc0\x80@x\r\n\xd0\x9f\xd1@x", 3,
         {{"a@x, \xc0\x80@x, \xd0\x9f\xd1@x", "a@x, АЂ@x, РџС@x"}}},
        {"NoMarkEveryByteIsText", "\xff", 1, {{"\xff", "я"}}},
        {"FirstBytesOfAMarkOnly", "\xef\xbb", 1, {{"\xef\xbb", "п»"}}},
    };
    // Both byte orders share one expected result, and the suffix keeps the generated test names
    // unique, as GoogleTest requires.
    for (const auto &utf16 : kUtf16Cases)
        for (const bool bigEndian : {false, true})
            cases.push_back({std::string(utf16.name) + (bigEndian ? "_BigEndian" : "_LittleEndian"),
                             utf16List(utf16.units, bigEndian) + utf16.afterUnits, utf16.lines, utf16.clipboard});
    return cases;
}

// Chunk sizes: one byte at a time, odd sizes that split units and marks, and whole.
class Encodings : public testing::TestWithParam<std::tuple<EncodingCase, std::size_t>> {};

TEST_P(Encodings, CountAndClipboardForms)
{
    const auto &[encoding, chunk] = GetParam();
    // Counting reads its source to the end of the data, so the copy run below gets a source of its
    // own.
    MemorySource counted(encoding.content, chunk);
    EXPECT_EQ(addresses::countListLines(counted), encoding.lines);

    // The expected count serves as the run's total, so the "0" remaining checked at the end means
    // that counting and copying found the same number of entries.
    const addresses::RunStart start{encoding.lines, 15};
    FakeWindow window;
    FakeClipboard clipboard;
    FakePrompt prompt(window, clipboard);
    MemorySource copied(encoding.content, chunk);
    addresses::copyRun(copied, start, window, clipboard, prompt);
    EXPECT_EQ(clipboard.lines, encoding.clipboard);
    EXPECT_EQ(window.remaining(), "0");
}

// A UTF-16 character split across the line reader's blocks comes out whole.
TEST_P(Encodings, SmallBlocksGiveTheSameLines)
{
    const auto &[encoding, chunk] = GetParam();
    // The reference reader uses the default sizes, while the other takes the chunk both as its
    // source's read size and as its own block size, so a character may be split at either level.
    MemorySource whole(encoding.content);
    addresses::DecodedListSource wholeText(whole);
    addresses::LineReader wholeReader(wholeText);
    MemorySource split(encoding.content, chunk);
    addresses::DecodedListSource splitText(split);
    addresses::LineReader splitReader(splitText, chunk);
    while (!wholeReader.atEnd()) {
        // Stops the test if the small-block reader runs out first, before a line is asked of it
        // past its end. The check after the loop catches the opposite case, a line too many.
        ASSERT_FALSE(splitReader.atEnd());
        EXPECT_EQ(splitReader.readLine(), wholeReader.readLine());
    }
    EXPECT_TRUE(splitReader.atEnd());
}

INSTANTIATE_TEST_SUITE_P(Cases, Encodings,
                         testing::Combine(testing::ValuesIn(encodingCases()),
                                          testing::Values<std::size_t>(1, 2, 3, 7, 4096)),
                         [](const auto &info) {
                             // Gives names such as Utf8MarkOnly_chunk1, so a failure tells both
                             // the list and the read size.
                             return std::get<0>(info.param).name + "_chunk" + std::to_string(std::get<1>(info.param));
                         });

// The expected state at the moment a run fails. A plain function pointer is enough for inject, as
// the lambdas in the table capture nothing.
struct Failure {
    const char *name;
    void (*inject)(MemorySource &file, FakeClipboard &clipboard);
    std::size_t promptsBefore;
    std::string read;
    std::string linesCopied;
};

void PrintTo(const Failure &failure, std::ostream *out)
{
    *out << failure.name;
}

class CopyRunFailures : public testing::TestWithParam<Failure> {};

// Seven entries by three, one byte per read: the failure lands mid-run.
TEST_P(CopyRunFailures, EndTheRunKeepTheCountersAndNeverReachDone)
{
    const std::string content = linesOf({"a", "b", "c", "d", "e", "f", "g"});
    const addresses::RunStart start{7, 3};
    FakeWindow window;
    FakeClipboard clipboard;
    FakePrompt prompt(window, clipboard);
    MemorySource file(content, 1);
    GetParam().inject(file, clipboard);

    // Any exception will do, since the cases fail in different places: a read, a placement or the
    // close.
    EXPECT_ANY_THROW(addresses::copyRun(file, start, window, clipboard, prompt));
    EXPECT_EQ(prompt.seen.size(), GetParam().promptsBefore);
    EXPECT_EQ(window.read(), GetParam().read);
    EXPECT_EQ(window.linesCopied(), GetParam().linesCopied);
    EXPECT_FALSE(window.isDone());

    // Pressing the button again starts over from the first line.
    FakeClipboard retryClipboard;
    // The retry writes to the same window, so counters left by the failed run must be replaced and
    // not added to. The clipboard is new because the first may still be set to refuse a line.
    FakePrompt retryPrompt(window, retryClipboard);
    MemorySource retryFile(content);
    addresses::copyRun(retryFile, start, window, retryClipboard, retryPrompt);
    EXPECT_EQ(retryClipboard.placed, (std::vector<std::string>{"a, b, c", "d, e, f", "g"}));
    EXPECT_EQ(window.remaining(), "0");
    EXPECT_TRUE(window.isDone());
}

// The figures pin down the order inside a run. A refused second line still shows "2" lines copied
// with one prompt seen, so that counter moves before the placement. When closing fails, "g" has
// been read but neither counted as copied nor placed, so the list is closed before the partial
// last line goes out.
INSTANTIATE_TEST_SUITE_P(
    Cases, CopyRunFailures,
    testing::Values(
        // "a\r\nb\r\nc\r\nd\r\n" is 12 bytes; read 13 would bring the "e".
        Failure{"ReadFailsAfterLineOne", [](MemorySource &file, FakeClipboard &) { file.failOnRead(13); }, 1, "4",
                "1"},
        Failure{"ClipboardRefusesLineTwo", [](MemorySource &, FakeClipboard &clipboard) { clipboard.failingPlacement = 1; },
                1, "6", "2"},
        Failure{"ClipboardRefusesPartialLine",
                [](MemorySource &, FakeClipboard &clipboard) { clipboard.failingPlacement = 2; }, 2, "7", "3"},
        Failure{"CloseFails", [](MemorySource &file, FakeClipboard &) { file.failOnClose(); }, 2, "7", "2"}),
    [](const auto &info) { return std::string(info.param.name); });

// One change to an open list and what the run should have done by its end. The number of clipboard
// lines also serves as the expected number of prompts and of lines copied.
struct ListChange {
    const char *name;
    // How much of the list one read brings: a byte, or all of it at once.
    std::size_t chunkSize;
    void (*change)(MemorySource &file);
    std::vector<std::string> clipboardLines;
    std::string read;
    bool reported; // otherwise the run reaches Done
};

void PrintTo(const ListChange &change, std::ostream *out)
{
    *out << change.name;
}

class ListChanges : public testing::TestWithParam<ListChange> {};

// "a" to "g" with CR LF, three a line; the change is made while prompt 1 is up.
TEST_P(ListChanges, ACutOrReplacedListIsAFailedReadAGrownOneIsReadToItsEnd)
{
    const ListChange &change = GetParam();
    const std::string content = linesOf({"a", "b", "c", "d", "e", "f", "g"});
    const addresses::RunStart start{7, 3};
    FakeWindow window;
    FakeClipboard clipboard;
    FakePrompt prompt(window, clipboard);
    MemorySource file(content, change.chunkSize);
    // Runs inside copyRun, after "a, b, c" was placed and before any later line is, and captures
    // by reference, so file and change must live until the run ends.
    prompt.whileTheFirstIsUp = [&] { change.change(file); };

    if (change.reported) {
        try {
            addresses::copyRun(file, start, window, clipboard, prompt);
            // Reached when copyRun returns normally. It records the failure and goes on, so the
            // checks below still show how far the run got. An exception other than IoError is not
            // caught here and fails the test by itself.
            ADD_FAILURE() << "the change was not reported";
        } catch (const addresses::IoError &error) {
            EXPECT_STREQ(error.what(), addresses::kListChangedText);
        }
    } else {
        addresses::copyRun(file, start, window, clipboard, prompt);
    }
    EXPECT_EQ(clipboard.placed, change.clipboardLines);
    EXPECT_EQ(prompt.seen.size(), change.clipboardLines.size()) << "a prompt for each line placed, and no other";
    EXPECT_EQ(window.read(), change.read);
    EXPECT_EQ(window.linesCopied(), std::to_string(change.clipboardLines.size()));
    EXPECT_EQ(window.isDone(), !change.reported);
}

// With one byte a read, nothing beyond "c" and its line end needs to have been read when the
// change is made, so later reads meet it. The large size exceeds the 21-byte list, so one read has
// brought everything before the change.
constexpr std::size_t kByteAtATime = 1;
constexpr std::size_t kAllAtOnce = 1 << 20;

// In the reported cases where all 7 entries were read, "d, e, f" is still placed because it was a
// full line, while the partial "g" is held back until the list is found unchanged. A cut at byte
// 12 leaves a tidy line end after "d" and must be reported all the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListChanges,
    testing::Values(
        // "a\r\nb\r\nc\r\nd\r\ne" is 13 bytes: the "e" would have been pasted as the whole entry.
        ListChange{"CutInsideAnEntry", kByteAtATime, [](MemorySource &file) { file.truncate(13); }, {"a, b, c"}, "4",
                   true},
        ListChange{"CutAtALineEnd", kByteAtATime, [](MemorySource &file) { file.truncate(12); }, {"a, b, c"}, "4", true},
        ListChange{"EmptiedInPlace", kByteAtATime, [](MemorySource &file) { file.truncate(0); }, {"a, b, c"}, "3", true},
        // The reader holds every byte; the lines it read whole are placed, the partial last line is not.
        ListChange{"CutAfterItWasReadWhole", kAllAtOnce, [](MemorySource &file) { file.truncate(0); },
                   {"a, b, c", "d, e, f"}, "7", true},
        ListChange{"ReplacedUnderItsName", kByteAtATime, [](MemorySource &file) { file.replaceUnderName(); },
                   {"a, b, c", "d, e, f"}, "7", true},
        ListChange{"RemovedUnderItsName", kAllAtOnce, [](MemorySource &file) { file.removeName(); },
                   {"a, b, c", "d, e, f"}, "7", true},
        ListChange{"GrownByteAtATime", kByteAtATime, [](MemorySource &file) { file.append("h\r\n"); },
                   {"a, b, c", "d, e, f", "g, h"}, "8", false},
        ListChange{"GrownAfterItWasReadWhole", kAllAtOnce, [](MemorySource &file) { file.append("h\r\ni\r\n"); },
                   {"a, b, c", "d, e, f", "g, h, i"}, "9", false}),
    [](const auto &info) { return std::string(info.param.name); });

// After the report the next press copies the list as it now stands.
TEST(ListChanges, TheNextRunCopiesTheListAsItStands)
{
    // The total of 7 is kept for both runs, as if counted once at the start, so the second run
    // over four entries ends with 7 - 4 = 3 remaining and still reaches Done.
    const addresses::RunStart start{7, 3};
    FakeWindow window;
    FakeClipboard clipboard;
    FakePrompt prompt(window, clipboard);
    MemorySource file(linesOf({"a", "b", "c", "d", "e", "f", "g"}), kByteAtATime);
    prompt.whileTheFirstIsUp = [&] { file.truncate(13); };
    EXPECT_THROW(addresses::copyRun(file, start, window, clipboard, prompt), addresses::IoError);

    FakeClipboard retryClipboard;
    FakePrompt retryPrompt(window, retryClipboard);
    // A new source holds the four entries as a complete list with its last line end, since the
    // first one was cut during the failed run.
    MemorySource retryFile(linesOf({"a", "b", "c", "d"}));
    addresses::copyRun(retryFile, start, window, retryClipboard, retryPrompt);
    EXPECT_EQ(retryClipboard.placed, (std::vector<std::string>{"a, b, c", "d"}));
    EXPECT_EQ(window.remaining(), "3");
    EXPECT_TRUE(window.isDone());
}

} // namespace
