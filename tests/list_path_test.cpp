#include "command_line.h"
#include "copy_run.h"
#include "start_up.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The core takes paths as UTF-8 on Windows and as the file system's bytes
// elsewhere, which are UTF-8 here; std::filesystem converts to each system's form.
fs::path systemPath(const std::string &utf8)
{
    // A path built from plain char would be read in the system's code page on Windows; char8_t
    // marks the bytes as UTF-8 on each system.
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// The inverse of systemPath(). It copies byte by byte because a u8string does not convert to
// std::string.
std::string corePath(const fs::path &path)
{
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

// Records what the start-up check and the copy run show.
class RecordingWindow final : public addresses::Window {
public:
    void showTotal(std::int64_t count) override { total = count; }
    void showProgress(std::int64_t, std::int64_t) override {}
    void showLinesCopied(std::int64_t) override {}
    void showDone() override { done = true; }
    void endWithError(const std::string &message) override { errors.push_back(message); }

    // Stays empty until a total is shown, which tells "never shown" from a total of 0.
    std::optional<std::int64_t> total;
    bool done = false;
    std::vector<std::string> errors;
};

class RecordingClipboard final : public addresses::Clipboard {
public:
    // Appends, so a test sees each line in the order it was placed and not just the last one.
    void place(addresses::ClipboardLine line) override { placed.push_back(line.text()); }
    std::vector<std::string> placed;
};

// Returns at once, so a copy run goes from line to line without waiting for anyone.
class SilentPrompt final : public addresses::Prompt {
public:
    void showWarning(const std::string &) override {}
};

const std::string kFolder = "Списки рассылки";
const std::string kName = "клиенты 2026.txt";
// Built from the two constants above, which must be initialised first; within one file that
// follows their order.
const std::string kRelativeList = kFolder + "/" + kName;

// A working folder of its own holding the user's list, three addresses in a
// folder and under a name with spaces and Cyrillic letters.
class UsersList : public testing::Test {
protected:
    void SetUp() override
    {
        // The working folder belongs to the whole process, so the old one is kept for TearDown()
        // to restore.
        previous_ = fs::current_path();
        // Each test runs in a process of its own, beside the others.
        workingFolder_ = fs::temp_directory_path()
                         / (std::string("pastrel-list-path-")
                            + testing::UnitTest::GetInstance()->current_test_info()->name() + "-"
                            + std::to_string(std::random_device()()));
        // Does nothing when the folder does not exist, and clears leftovers when it does.
        fs::remove_all(workingFolder_);
        fs::create_directories(workingFolder_ / systemPath(kFolder));
        fs::current_path(workingFolder_);
        write(kRelativeList, "a@example.org\r\nб@пример.рф\r\nc@example.org\r\n");
    }
    void TearDown() override
    {
        // Leave the folder before deleting it: Windows refuses to remove a process's current
        // folder.
        fs::current_path(previous_);
        fs::remove_all(workingFolder_);
    }

    static void write(const std::string &path, const std::string &content)
    {
        // Binary mode keeps CR LF as written, where text mode on Windows would make it CR CR LF.
        // The temporary stream is closed at the end of the statement, so the content is in the
        // file when write() returns.
        std::ofstream(systemPath(path), std::ios::binary) << content;
    }
    std::string absolute(const std::string &relative) const { return corePath(workingFolder_ / systemPath(relative)); }

private:
    fs::path previous_;
    fs::path workingFolder_;
};

TEST_F(UsersList, IsCountedAtARelativeOrAnAbsolutePath)
{
    for (const std::string &path : {kRelativeList, absolute(kRelativeList)}) {
        RecordingWindow window;
        addresses::checkAddressFile(path, window);
        EXPECT_EQ(window.total, 3) << path;
        EXPECT_TRUE(window.errors.empty()) << path;
    }
}

TEST_F(UsersList, IsCopiedFromItsPath)
{
    RecordingWindow window;
    RecordingClipboard clipboard;
    SilentPrompt prompt;
    // Three addresses at two to a line give two clipboard lines, the second holding the one left
    // over.
    addresses::copyAddressFile(absolute(kRelativeList), {3, 2}, window, clipboard, prompt);
    EXPECT_EQ(clipboard.placed, (std::vector<std::string>{"a@example.org, б@пример.рф", "c@example.org"}));
    EXPECT_TRUE(window.done);
}

// Without an argument, the list is "E-mails.txt" in the working folder, looked up there.
TEST_F(UsersList, WithoutAnArgumentIsEmailsTxtInTheWorkingFolder)
{
    const std::string path = addresses::readCommandLine({}).listPath;
    RecordingWindow missing;
    // The file does not exist yet. The same path string is checked again once it is written, so
    // the two results differ only by what is on disk.
    addresses::checkAddressFile(path, missing);
    EXPECT_EQ(missing.errors, std::vector<std::string>{"Файл 'E-mails.txt' не найден!"});

    write("E-mails.txt", "a@example.org\r\n");
    RecordingWindow found;
    addresses::checkAddressFile(path, found);
    EXPECT_EQ(found.total, 1);
}

TEST_F(UsersList, MissingEmptyOrAFolderIsToldByItsOwnName)
{
    write(kFolder + "/пустой список.txt", "");
    struct Case {
        std::string path;
        std::string error;
    };
    // A folder is told as not found, with or without a trailing slash, and the message holds the
    // last part of the path, not the whole of it.
    const Case cases[] = {
        {kFolder + "/нет такого.txt", "Файл 'нет такого.txt' не найден!"},
        {absolute(kFolder + "/нет такого.txt"), "Файл 'нет такого.txt' не найден!"},
        {kFolder + "/пустой список.txt", "Файл 'пустой список.txt' пустой!"},
        {kFolder, "Файл 'Списки рассылки' не найден!"},
        {kFolder + "/", "Файл 'Списки рассылки' не найден!"},
    };
    for (const Case &c : cases) {
        RecordingWindow window;
        addresses::checkAddressFile(c.path, window);
        EXPECT_EQ(window.errors, std::vector<std::string>{c.error}) << c.path;
    }
}

TEST(ShownFileName, IsThePathsLastPart)
{
    // Trailing separators are dropped before the last part is taken, but a path that is nothing
    // but a root is shown as it is.
    const std::pair<const char *, const char *> cases[] = {
        {"E-mails.txt", "E-mails.txt"},
        {"/home/user/Списки рассылки/клиенты 2026.txt", "клиенты 2026.txt"},
        {"./клиенты 2026.txt", "клиенты 2026.txt"},
        {"Списки рассылки//", "Списки рассылки"},
        {"/", "/"},
        {"", ""},
#ifdef _WIN32
        {"C:\\Users\\user\\Списки рассылки\\клиенты 2026.txt", "клиенты 2026.txt"},
        {"C:клиенты.txt", "клиенты.txt"},
        {"\\\\?\\C:\\Списки\\клиенты.txt", "клиенты.txt"},
        {"\\\\server\\share\\list.txt", "list.txt"},
        {"C:\\", "C:\\"},
        {"C:", "C:"},
#else
        // Backslashes and colons are letters of a name here.
        {"/home/user/a\\b:c.txt", "a\\b:c.txt"},
#endif
    };
    for (const auto &[path, name] : cases)
        EXPECT_EQ(addresses::shownFileName(path), name) << path;
}

TEST(CommandLine, AsksForAListTheVersionOrTheUsage)
{
    using addresses::Request;
    struct Case {
        std::vector<std::string> arguments;
        Request request;
        std::string listPath;
    };
    // A leading dash marks an option, so a list whose name starts with one is given as
    // "./-list.txt". "/?" asks for the usage, while other arguments that start with a slash are
    // paths. Two arguments are misuse even if the first is valid alone, and the path stays empty
    // unless a list is to be copied.
    const Case cases[] = {
        {{}, Request::copyList, "E-mails.txt"},
        {{"клиенты 2026.txt"}, Request::copyList, "клиенты 2026.txt"},
        {{"/home/user/Списки рассылки/клиенты 2026.txt"}, Request::copyList, "/home/user/Списки рассылки/клиенты 2026.txt"},
        {{"./-list.txt"}, Request::copyList, "./-list.txt"},
        {{"--version"}, Request::showVersion, ""},
        {{"--help"}, Request::showUsage, ""},
        {{"-h"}, Request::showUsage, ""},
        {{"/?"}, Request::showUsage, ""},
        {{"-"}, Request::misuse, ""},
        {{"-x"}, Request::misuse, ""},
        {{"--list=a.txt"}, Request::misuse, ""},
        {{"a.txt", "b.txt"}, Request::misuse, ""},
        {{"--version", "a.txt"}, Request::misuse, ""},
    };
    for (const Case &c : cases) {
        const addresses::CommandLine commandLine = addresses::readCommandLine(c.arguments);
        // front() must not be called on an empty list, hence the placeholder.
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
        EXPECT_EQ(commandLine.request, c.request) << shown;
        EXPECT_EQ(commandLine.listPath, c.listPath) << shown;
    }
}

} // namespace
