#include "copy_run.h"
#include "memory_source.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Records what the run shows, and what the counters said when each prompt came up.
class FakeWindow final : public addresses::Window {
public:
    FakeWindow(std::int64_t total, int addressesPerLine) : total_(total), addressesPerLine_(addressesPerLine) {}

    std::int64_t shownTotal() const override { return total_; }
    int addressesPerLine() const override { return addressesPerLine_; }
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
    std::int64_t total_;
    int addressesPerLine_;
    std::string read_ = "0";
    std::string remaining_ = "0";
    std::string linesCopied_ = "0";
    bool done_ = false;
};

class FakeClipboard final : public addresses::Clipboard {
public:
    void place(std::string bytes) override
    {
        if (placed.size() == failingPlacement)
            throw addresses::ClipboardError();
        placed.push_back(std::move(bytes));
    }

    std::vector<std::string> placed;
    std::size_t failingPlacement = static_cast<std::size_t>(-1);
};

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
    FakePrompt(const FakeWindow &window, const FakeClipboard &clipboard) : window_(window), clipboard_(clipboard) {}
    void showWarning(const std::string &text) override
    {
        seen.push_back({text, clipboard_.placed.empty() ? "" : clipboard_.placed.back(), window_.read(),
                        window_.remaining(), window_.linesCopied()});
    }

    std::vector<PromptSeen> seen;

private:
    const FakeWindow &window_;
    const FakeClipboard &clipboard_;
};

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

std::string joined(const std::vector<std::string> &entries, std::size_t first, std::size_t count)
{
    std::string line;
    for (std::size_t i = first; i < first + count; ++i)
        line += (i == first ? "" : ", ") + entries[i];
    return line;
}

struct RunCase {
    const char *name;
    std::string content;
    std::int64_t total;
    int addressesPerLine;
    std::vector<std::string> clipboardLines;
    std::string finalRead;
    std::string finalRemaining;
};

void PrintTo(const RunCase &run, std::ostream *out)
{
    *out << run.name;
}

const std::string kLong(3000, 'q');
const std::vector<std::string> kThirty = numbered(30);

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
    FakeWindow window(run.total, run.addressesPerLine);
    FakeClipboard clipboard;
    FakePrompt prompt(window, clipboard);
    MemorySource file(run.content, 5);

    addresses::copyRun(file, window, clipboard, prompt);

    EXPECT_EQ(clipboard.placed, run.clipboardLines);
    ASSERT_EQ(prompt.seen.size(), run.clipboardLines.size());
    for (std::size_t i = 0; i < prompt.seen.size(); ++i) {
        EXPECT_EQ(prompt.seen[i].text, addresses::pastePromptText(static_cast<std::int64_t>(i + 1)));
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

TEST(CopyRun, CountersAreCurrentWhenEachPromptIsUp)
{
    FakeWindow window(7, 3);
    FakeClipboard clipboard;
    FakePrompt prompt(window, clipboard);
    MemorySource file(linesOf({"a", "b", "c", "d", "e", "f", "g"}));
    addresses::copyRun(file, window, clipboard, prompt);
    const std::vector<PromptSeen> expected = {
        {addresses::pastePromptText(1), "a, b, c", "3", "4", "1"},
        {addresses::pastePromptText(2), "d, e, f", "6", "1", "2"},
        {addresses::pastePromptText(3), "g", "7", "0", "3"},
    };
    EXPECT_EQ(prompt.seen, expected);
}

TEST(CopyRun, PromptTextIsByteExact)
{
    EXPECT_EQ(addresses::pastePromptText(2),
              "\xd0\xa2\xd0\xb5\xd0\xbf\xd0\xb5\xd1\x80\xd1\x8c \xd0\xb2\xd1\x81\xd1\x82\xd0\xb0\xd0\xb2\xd0\xbb\xd1"
              "\x8f\xd0\xb9 \xd0\xb8\xd0\xb7 \xd0\xb1\xd1\x83\xd1\x84\xd0\xb5\xd1\x80\xd0\xb0 \xd1\x81\xd1\x82\xd1\x80"
              "\xd0\xbe\xd0\xba\xd1\x83 2 \xd0\xb8 \xd0\xb6\xd0\xbc\xd0\xb8 \xd0\x9e\xd0\x9a!");
}

TEST(CopyRun, BytesReachTheClipboardUnchanged)
{
    const std::string cp1251 = "\xc8\xe2\xe0\xed@\xef\xf0\xe8\xec\xe5\xf0.\xf0\xf4";
    const std::string utf8 = "\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd@example.org";
    const std::string invalid = "\xff\xfe\xc0\x80@x";
    FakeWindow window(3, 15);
    FakeClipboard clipboard;
    FakePrompt prompt(window, clipboard);
    MemorySource file(linesOf({cp1251, utf8, invalid}));
    addresses::copyRun(file, window, clipboard, prompt);
    EXPECT_EQ(clipboard.placed, std::vector<std::string>{cp1251 + ", " + utf8 + ", " + invalid});
}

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
    FakeWindow window(7, 3);
    FakeClipboard clipboard;
    FakePrompt prompt(window, clipboard);
    MemorySource file(content, 1);
    GetParam().inject(file, clipboard);

    EXPECT_ANY_THROW(addresses::copyRun(file, window, clipboard, prompt));
    EXPECT_EQ(prompt.seen.size(), GetParam().promptsBefore);
    EXPECT_EQ(window.read(), GetParam().read);
    EXPECT_EQ(window.linesCopied(), GetParam().linesCopied);
    EXPECT_FALSE(window.isDone());

    // Pressing the button again starts over from the first line.
    FakeClipboard retryClipboard;
    FakePrompt retryPrompt(window, retryClipboard);
    MemorySource retryFile(content);
    addresses::copyRun(retryFile, window, retryClipboard, retryPrompt);
    EXPECT_EQ(retryClipboard.placed, (std::vector<std::string>{"a, b, c", "d, e, f", "g"}));
    EXPECT_EQ(window.remaining(), "0");
    EXPECT_TRUE(window.isDone());
}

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

} // namespace
