/*
 * Runs the start-up check on a real file in a fresh folder, with a window that records what it is
 * told. A case prepares the file or leaves it missing, then compares the total shown, the total
 * returned and the errors. A missing list shows no total, while an empty one shows 0 before its
 * error. A last test pins the message bytes, because the table takes its messages from the message
 * functions.
 */
#include "start_up.h"

#include "command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace {

// Records what the start-up check shows.
class StartUpWindow final : public addresses::Window {
public:
    void showTotal(std::int64_t count) override { total = count; }
    // Progress, copied lines and done belong to a copy run, so a call to one of them fails the
    // test at once.
    void showProgress(std::int64_t, std::int64_t) override { ADD_FAILURE() << "start-up reads no addresses"; }
    void showLinesCopied(std::int64_t) override { ADD_FAILURE() << "start-up copies nothing"; }
    void showDone() override { ADD_FAILURE() << "start-up never reaches done"; }
    void endWithError(const std::string &message) override { errors.push_back(message); }

    // Empty until showTotal() is called, which tells a missing list from an empty one that shows
    // 0.
    std::optional<std::int64_t> total;
    // A list, so that a second error box would show up as a difference.
    std::vector<std::string> errors;
};

struct StartUpCase {
    const char *name;
    void (*prepare)(const std::filesystem::path &file);
    std::optional<std::int64_t> total;
    std::vector<std::string> errors;
};

const std::string kMissing = addresses::fileMissingMessage(addresses::kAddressFileName);
const std::string kEmpty = addresses::fileEmptyMessage(addresses::kAddressFileName);

void PrintTo(const StartUpCase &startUp, std::ostream *out)
{
    *out << startUp.name;
}

void write(const std::filesystem::path &file, const std::string &content)
{
    std::ofstream(file, std::ios::binary) << content;
}

class StartUpCases : public testing::TestWithParam<StartUpCase> {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path() / (std::string("pastrel-start-up-") + GetParam().name);
        // The folder name is the same in every run, so a run that was cut short may have left
        // files in it.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

TEST_P(StartUpCases, ShowsTheCountOrEndsWithTheErrorBox)
{
    const std::filesystem::path file = folder_ / addresses::kAddressFileName;
    GetParam().prepare(file);
    StartUpWindow window;
    const std::int64_t total = addresses::checkAddressFile(file.string(), window);
    EXPECT_EQ(window.total, GetParam().total);
    // What a copy run starts from: the total as shown, 0 where none is.
    EXPECT_EQ(total, GetParam().total.value_or(0));
    EXPECT_EQ(window.errors, GetParam().errors);
}

// Ctrl-Z ends the text, so the "a" behind it is not counted. Its literal is split because a hex
// escape would take the "a" in as a further digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpCases,
    testing::Values(
        StartUpCase{"Missing", [](const std::filesystem::path &) {}, std::nullopt, {kMissing}},
        StartUpCase{"DirectoryCountsAsMissing",
                    [](const std::filesystem::path &file) { std::filesystem::create_directory(file); }, std::nullopt,
                    {kMissing}},
        StartUpCase{"EmptyShowsZeroThenEnds", [](const std::filesystem::path &file) { write(file, ""); }, 0,
                    {kEmpty}},
        StartUpCase{"CtrlZFirstIsEmpty", [](const std::filesystem::path &file) { write(file, "\x1a" "a\r\n"); }, 0,
                    {kEmpty}},
        StartUpCase{"JustCrLfIsOneLine", [](const std::filesystem::path &file) { write(file, "\r\n"); }, 1, {}},
        StartUpCase{"CountsLines", [](const std::filesystem::path &file) { write(file, "a\r\nb\r\n\r\nc"); }, 4, {}},
        StartUpCase{"Utf8MarkAloneIsEmpty", [](const std::filesystem::path &file) { write(file, "\xef\xbb\xbf"); }, 0,
                    {kEmpty}},
        StartUpCase{"CountsUtf16Lines",
                    [](const std::filesystem::path &file) {
                        // The length is given because the zero bytes would end a C string early: 2
                        // bytes of mark and six characters of 2 bytes make 14.
                        write(file, std::string("\xff\xfe" "a\0\r\0\n\0b\0\r\0\n\0", 14));
                    },
                    2, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StartUpMessages, AreByteExact)
{
    // Spelled as UTF-8 bytes, so the check holds whatever encoding the compiler assumes for the
    // source.
    EXPECT_EQ(kMissing,
              "\xd0\xa4\xd0\xb0\xd0\xb9\xd0\xbb 'E-mails.txt' \xd0\xbd\xd0\xb5 \xd0\xbd\xd0\xb0\xd0\xb9\xd0\xb4\xd0\xb5"
              "\xd0\xbd!");
    EXPECT_EQ(kEmpty,
              "\xd0\xa4\xd0\xb0\xd0\xb9\xd0\xbb 'E-mails.txt' \xd0\xbf\xd1\x83\xd1\x81\xd1\x82\xd0\xbe\xd0\xb9!");
}

} // namespace
