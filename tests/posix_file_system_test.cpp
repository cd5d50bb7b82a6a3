/*
 * Runs the POSIX file functions against real files, links, FIFOs, sockets and devices on disk. A
 * fixture gives a test its own folder and removes it afterwards. Two parameterised suites build on
 * that fixture and take a callback that alters or prepares the list file. One compares the state
 * taken at opening with what the name leads to later, so its order matters: open, change, close,
 * then ask. The other checks the code and text of the error thrown when opening fails.
 */
#include "byte_source.h"
#include "file_system.h"
#include "line_count.h"
#include "line_reader.h"
#include "posix/posix_file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using addresses::LineReader;

class TempFolder : public testing::Test {
protected:
    void SetUp() override
    {
        // A parameterised test's name holds a "/", which would nest the folder and leave its parent behind.
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        // The process id keeps runs at the same time apart, and the test name keeps the tests of
        // one run apart.
        folder_ = std::filesystem::temp_directory_path() / ("pastrel-test-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string path(const char *name) const { return (folder_ / name).string(); }
    void write(const char *name, const std::string &content) const
    {
        // The stream is a temporary, so the file is flushed and closed when the statement ends and
        // can be opened at once.
        std::ofstream(path(name), std::ios::binary) << content;
    }

    std::filesystem::path folder_;
};

using FileOperations = TempFolder;

TEST_F(FileOperations, ExistenceTest)
{
    write("file", "a");
    std::filesystem::create_directory(path("directory"));
    std::filesystem::create_symlink(path("file"), path("link"));
    EXPECT_TRUE(addresses::fileExists(path("file")));
    EXPECT_TRUE(addresses::fileExists(path("link")));
    // Existing is not enough: a directory is refused, while a link counts because it leads to a
    // file.
    EXPECT_FALSE(addresses::fileExists(path("directory")));
    EXPECT_FALSE(addresses::fileExists(path("missing")));
}

TEST_F(FileOperations, CountsARealFile)
{
    // Three CR LF pairs end three lines, the third of them empty; "c" is the fourth, though
    // nothing ends it.
    write("E-mails.txt", "a\r\nb\r\n\r\nc");
    EXPECT_EQ(addresses::countListFileLines(path("E-mails.txt")), 4);
}

TEST_F(FileOperations, ReadsARealFileAcrossBlocks)
{
    std::string content;
    // Entries take 19 to 23 bytes and 2,288,890 in all, so line ends fall at shifting offsets
    // within the blocks read.
    for (int i = 0; i < 100000; ++i)
        content += "user" + std::to_string(i) + "@example.org\r\n";
    write("E-mails.txt", content);
    const auto source = addresses::openFile(path("E-mails.txt"));
    LineReader reader(*source);
    int lines = 0;
    std::string last;
    // atEnd() has to be true right after the last CR LF. An extra empty line would make the count
    // 100001 and leave last empty.
    while (!reader.atEnd()) {
        last = reader.readLine();
        ++lines;
    }
    source->close();
    EXPECT_EQ(lines, 100000);
    EXPECT_EQ(last, "user99999@example.org");
    EXPECT_EQ(addresses::countListFileLines(path("E-mails.txt")), 100000);
}

struct NameChange {
    const char *name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; they get the
    // path as their argument.
    void (*change)(const std::string &path);
    bool sameFile;
    std::uint64_t size; // when it is the same file
};

// googletest finds this by argument-dependent lookup and uses it to name the parameter in its
// output instead of dumping the bytes of the struct.
void PrintTo(const NameChange &change, std::ostream *out)
{
    *out << change.name;
}

class NameChanges : public TempFolder, public testing::WithParamInterface<NameChange> {};

// What an open list was and what its name leads to after an editor, a sync tool or the user had it.
TEST_P(NameChanges, TellWhatTheNameLeadsToNow)
{
    const std::string file = path("E-mails.txt");
    write("E-mails.txt", "a@example.org\r\n");
    const auto source = addresses::openFile(file);
    const addresses::FileState opened = source->opened();
    // 13 characters of address plus CR LF.
    EXPECT_EQ(opened.size, 15u);
    GetParam().change(file);
    source->close();
    // Asked after close(), so the answer must not need the file to be open still.
    const std::optional<addresses::FileState> now = source->underName();
    if (!GetParam().sameFile) {
        // Removal leaves no state at all. A rename leaves one with another identity: the new file
        // is written while the old one still exists, so they cannot share both device and file
        // number.
        EXPECT_TRUE(!now || now->device != opened.device || now->file != opened.file);
        return;
    }
    ASSERT_TRUE(now);
    EXPECT_EQ(now->device, opened.device);
    EXPECT_EQ(now->file, opened.file);
    EXPECT_EQ(now->size, GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NameChanges,
    testing::Values(
        NameChange{"Untouched", [](const std::string &) {}, true, 15},
        NameChange{"CutInPlace", [](const std::string &p) { std::filesystem::resize_file(p, 4); }, true, 4},
        NameChange{"Appended", [](const std::string &p) { std::ofstream(p, std::ios::app) << "b@x\r\n"; }, true, 20},
        NameChange{"ReplacedByRename",
                   [](const std::string &p) {
                       // The same 15 bytes as the old list, so the size cannot give the
                       // replacement away.
                       std::ofstream(p + ".new") << "a@example.org\r\n";
                       std::filesystem::rename(p + ".new", p);
                   },
                   false, 0},
        NameChange{"Removed", [](const std::string &p) { std::filesystem::remove(p); }, false, 0}),
    [](const auto &info) { return std::string(info.param.name); });

struct OpenFailure {
    const char *name;
    void (*prepare)(const std::string &path);
    int code;
    const char *text;
};

// Leaves a socket node at the path: bind() creates it, and closing the descriptor does not remove
// it.
void bindSocket(const std::string &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // copy() writes no terminating zero. The zeroed struct supplies it, and the - 1 keeps the last
    // byte free for it.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    ::close(fd);
}

void PrintTo(const OpenFailure &failure, std::ostream *out)
{
    *out << failure.name;
}

class OpenFailures : public TempFolder, public testing::WithParamInterface<OpenFailure> {};

TEST_P(OpenFailures, RaiseIoErrorWithCodeAndText)
{
    const std::string file = path("E-mails.txt");
    GetParam().prepare(file);
    try {
        addresses::openFile(file);
        // Reached only if nothing was thrown; an exception of another type passes the handler
        // below and fails the case too.
        FAIL() << "opened";
    } catch (const addresses::IoError &error) {
        EXPECT_EQ(error.code(), GetParam().code);
        EXPECT_STREQ(error.what(), GetParam().text);
    }
}

// Nobody writes to the FIFO, so a plain blocking open for reading would hang that case. FIFO and
// device share EINVAL with a text of their own, whereas the socket keeps the ENXIO that open()
// gives on it.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenFailures,
    testing::Values(
        OpenFailure{"Missing", [](const std::string &) {}, ENOENT, "File not found"},
        OpenFailure{"Directory", [](const std::string &p) { std::filesystem::create_directory(p); }, EISDIR,
                    "Is a directory"},
        OpenFailure{"Fifo", [](const std::string &p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, EINVAL,
                    "Not a regular file"},
        OpenFailure{"Device", [](const std::string &p) { std::filesystem::create_symlink("/dev/null", p); }, EINVAL,
                    "Not a regular file"},
        OpenFailure{"Socket", [](const std::string &p) { bindSocket(p); }, ENXIO, "No such device or address"},
        OpenFailure{"DanglingLink",
                    [](const std::string &p) { std::filesystem::create_symlink(p + ".gone", p); }, ENOENT,
                    "File not found"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(IoErrorText, CommonCodesHaveShortTexts)
{
    EXPECT_STREQ(addresses::ioErrorFromErrno(EACCES).what(), "Access denied");
    EXPECT_STREQ(addresses::ioErrorFromErrno(EMFILE).what(), "Too many open files");
    EXPECT_STREQ(addresses::ioErrorFromErrno(EIO).what(), "Disk read error");
    // A code without a short text of its own keeps its number in the message.
    EXPECT_STREQ(addresses::ioErrorFromErrno(12345).what(), "I/O error 12345");
}

} // namespace
