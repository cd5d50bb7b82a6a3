/*
 * Checks how a list's bytes are split into lines and how lines are trimmed to entries, with one
 * table of contents run at several read sizes. Each case goes through a counting pass and through
 * the loop that reads until the end, and both must agree with the table. The table's rules are
 * that CR ends a line, an LF right after it belongs to that end, and Ctrl-Z ends the data.
 */
#include "byte_source.h"
#include "line_count.h"
#include "line_reader.h"
#include "memory_source.h"
#include "trim_entry.h"

#include <gtest/gtest.h>

namespace {

using addresses::LineReader;

// The read loop makes one entry from each line, so both lists need the same length, with "" for a
// line that trims to nothing.
struct SyntaxCase {
    const char *name;
    std::string content;
    std::vector<std::string> lines;
    std::vector<std::string> entries;
};

void PrintTo(const SyntaxCase &syntax, std::ostream *out)
{
    *out << syntax.name;
}

// Longer than the largest chunk of 4096, so this line spans several reads at each size. It must
// stand before the table, which copies it during initialisation.
const std::string kLongLine(5000, 'x');

// Literals are split after \x1a because a hex escape would swallow a following a or b. Contents
// with a NUL need an explicit length, or they would stop there.
const std::vector<SyntaxCase> kSyntaxCases = {
    {"CrLfEnds", "a\r\nb\r\n", {"a", "b"}, {"a", "b"}},
    {"LastLineWithoutEnd", "a\r\nb", {"a", "b"}, {"a", "b"}},
    {"CrAloneEnds", "a\rb\r", {"a", "b"}, {"a", "b"}},
    {"TrailingEmptyLine", "a\r\n\r\n", {"a", ""}, {"a", ""}},
    {"CrThenCrLf", "a\r\r\n", {"a", ""}, {"a", ""}},
    {"LfOnlyIsOneLine", "a\nb\n", {"a\nb\n"}, {"a\nb"}},
    {"CtrlZAfterLineEnd", "a\r\n\x1a" "b\r\n", {"a"}, {"a"}},
    {"ZeroBytes", "", {}, {}},
    {"JustCrLf", "\r\n", {""}, {""}},
    {"TrimsSpacesAndTab", "  x\t\r\n", {"  x\t"}, {"x"}},
    {"CtrlZFirst", "\x1a" "a\r\n", {}, {}},
    {"CtrlZMidLine", "ab\x1a" "cd\r\nef", {"ab"}, {"ab"}},
    {"CtrlZAfterCrBeforeLf", "a\r\x1a\n", {"a"}, {"a"}},
    {"LfAfterCrLfIsText", "a\r\n\nb", {"a", "\nb"}, {"a", "b"}},
    {"LoneLfAfterCrLf", "a\r\n\n", {"a", "\n"}, {"a", ""}},
    {"LfRunsBeforeCr", "\n\n\r\n\n", {"\n\n", "\n"}, {"", ""}},
    {"OnlyLf", "\n", {"\n"}, {""}},
    {"OnlyCr", "\r", {""}, {""}},
    {"CrRun", "\r\r\r", {"", "", ""}, {"", "", ""}},
    {"SpacesOnlyLine", "a\r\n   \t \r\nb", {"a", "   \t ", "b"}, {"a", "", "b"}},
    {"InnerSpacesKept", " a b \r\n", {" a b "}, {"a b"}},
    {"ControlBytesTrimmedHighBytesKept", std::string("\x01\x1f\xe0\xff\x7f\0", 6), {std::string("\x01\x1f\xe0\xff\x7f\0", 6)}, {"\xe0\xff\x7f"}},
    {"NulInsideEntry", std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}, {std::string("a\0b", 3)}},
    {"Utf16LittleEndian", std::string("a\0@\0b\0\r\0\n\0c\0", 12), {std::string("a\0@\0b\0", 6), std::string("\0\n\0c\0", 5)}, {std::string("a\0@\0b", 5), "c"}},
    {"LongLine", kLongLine + "\r\n" + kLongLine, {kLongLine, kLongLine}, {kLongLine, kLongLine}},
};

// Chunk sizes: one byte at a time, small odd sizes that split CR LF pairs, and whole.
class LineSyntax : public testing::TestWithParam<std::tuple<SyntaxCase, std::size_t>> {};

TEST_P(LineSyntax, CountMatchesLines)
{
    const auto &[syntax, chunk] = GetParam();
    MemorySource source(syntax.content, chunk);
    EXPECT_EQ(addresses::countEightBitLines(source, chunk), static_cast<std::int64_t>(syntax.lines.size()));
}

TEST_P(LineSyntax, ReadLoopGivesLinesAndEntries)
{
    const auto &[syntax, chunk] = GetParam();
    MemorySource source(syntax.content, chunk);
    LineReader reader(source, chunk);
    std::vector<std::string> lines;
    std::vector<std::string> entries;
    while (!reader.atEnd()) {
        lines.push_back(reader.readLine());
        entries.push_back(addresses::trimEntry(lines.back()));
    }
    EXPECT_EQ(lines, syntax.lines);
    EXPECT_EQ(entries, syntax.entries);
    EXPECT_TRUE(reader.atEnd());
    // Past the end an empty string comes back, just as for an empty line, so only atEnd() can end
    // the loop.
    EXPECT_EQ(reader.readLine(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, LineSyntax,
                         testing::Combine(testing::ValuesIn(kSyntaxCases),
                                          testing::Values<std::size_t>(1, 2, 3, 7, 4096)),
                         [](const auto &info) {
                             // Test names must be unique, so the chunk size is appended, as in
                             // CrLfEnds_chunk1.
                             return std::string(std::get<0>(info.param).name) + "_chunk"
                                    + std::to_string(std::get<1>(info.param));
                         });

TEST(Count, ReadErrorPropagates)
{
    MemorySource source("a\r\nb\r\n", 2);
    source.failOnRead(1);
    EXPECT_THROW(addresses::countEightBitLines(source), addresses::IoError);
}

} // namespace
