/*
 * Exercises the file layer against the real Windows file system: error codes and texts, existence
 * checks, reading in blocks, line counts, sharing with other openers, and refusal of what is not a
 * disk file. Tests that need files run in a fixture that creates a folder and makes it the current
 * directory, so they can use short relative names. Expected open failures go through one helper
 * that compares the exception's code and text. The current directory belongs to the whole process,
 * so these tests must not run side by side in one process.
 */
#include "byte_source.h"
#include "file_system.h"
#include "line_count.h"
#include "read_block.h"
#include "windows/windows_file_system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <windows.h>

namespace {

using addresses::IoError;

// Runs each test in a fresh folder of its own, named in Cyrillic so that only
// wide-character calls can find files in it; removed afterwards.
class InScratchFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t temp[MAX_PATH];
        ASSERT_GT(::GetTempPathW(MAX_PATH, temp), 0u);
        wchar_t previous[MAX_PATH];
        ASSERT_GT(::GetCurrentDirectoryW(MAX_PATH, previous), 0u);
        // Kept before the directory changes, so that TearDown can step back out of the folder.
        previous_ = previous;
        // The process id keeps simultaneous runs apart, the tick count successive ones.
        // CreateDirectoryW fails on a name that exists, so a leftover folder is not reused.
        // GetTempPathW ends its path with a backslash, hence no separator here.
        folder_ = std::wstring(temp) + L"Пастрел-" + std::to_wstring(::GetCurrentProcessId()) + L"-"
                  + std::to_wstring(::GetTickCount64());
        ASSERT_TRUE(::CreateDirectoryW(folder_.c_str(), nullptr));
        ASSERT_TRUE(::SetCurrentDirectoryW(folder_.c_str()));
    }

    void TearDown() override
    {
        ::SetCurrentDirectoryW(previous_.c_str());
        // Only after leaving the folder: Windows does not remove a directory that is some
        // process's current one.
        removeTree(folder_);
    }

    // CREATE_ALWAYS empties an existing file, so a test can call this again to start over. The
    // handle shares nothing and must be closed before the file is opened elsewhere. A failed
    // ASSERT leaves only this function, not the calling test.
    static void write(const std::wstring &name, const std::string &bytes)
    {
        const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        ASSERT_TRUE(::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
        ::CloseHandle(file);
        ASSERT_EQ(written, bytes.size());
    }

    // Reads until a block comes back with 0 bytes, which means the end. Only the first n bytes of
    // a block are new; the rest may be left from the read before.
    static std::string readAll(addresses::ByteSource &source, std::size_t blockSize)
    {
        std::string bytes;
        std::vector<char> block(blockSize);
        while (const std::size_t n = source.read(block))
            bytes.append(block.data(), n);
        return bytes;
    }

private:
    // Works depth first, because RemoveDirectoryW removes only empty folders.
    static void removeTree(const std::wstring &folder)
    {
        WIN32_FIND_DATAW found{};
        const HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = found.cFileName;
                // Following "." or ".." would recurse without end or climb out of the folder.
                if (name == L"." || name == L"..")
                    continue;
                const std::wstring path = folder + L"\\" + name;
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    removeTree(path);
                else
                    ::DeleteFileW(path.c_str());
            } while (::FindNextFileW(search, &found));
            ::FindClose(search);
        }
        ::RemoveDirectoryW(folder.c_str());
    }

    std::wstring previous_;
    std::wstring folder_;
};

// Uses EXPECT and ADD_FAILURE, so the caller goes on after a mismatch and still closes the handles
// it holds. Any exception other than IoError escapes and fails the test.
void expectIoError(const std::string &name, int code, const std::string &text)
{
    try {
        addresses::openFile(name);
        ADD_FAILURE() << name << " opened";
    } catch (const IoError &error) {
        EXPECT_EQ(error.code(), code) << name;
        EXPECT_EQ(std::string(error.what()), text) << name;
    }
}

TEST(WindowsErrorTexts, NameTheCommonCodesAndNumberTheRest)
{
    // Codes without a text of their own fall back to their decimal number: ERROR_LOCK_VIOLATION is
    // 33, ERROR_CRC is 23.
    const struct {
        DWORD code;
        const char *text;
    } cases[] = {
        {ERROR_FILE_NOT_FOUND, "File not found"},
        {ERROR_PATH_NOT_FOUND, "Path not found"},
        {ERROR_ACCESS_DENIED, "Access denied"},
        {ERROR_TOO_MANY_OPEN_FILES, "Too many open files"},
        {ERROR_SHARING_VIOLATION, "Sharing violation"},
        {ERROR_LOCK_VIOLATION, "I/O error 33"},
        {ERROR_CRC, "I/O error 23"},
    };
    for (const auto &c : cases) {
        const IoError error = addresses::ioErrorFromWindowsCode(c.code);
        EXPECT_EQ(error.code(), static_cast<int>(c.code));
        EXPECT_STREQ(error.what(), c.text);
    }
}

TEST_F(InScratchFolder, AMissingFileDoesNotExistAndIsNotFound)
{
    EXPECT_FALSE(addresses::fileExists("E-mails.txt"));
    expectIoError("E-mails.txt", ERROR_FILE_NOT_FOUND, "File not found");
    // A missing folder on the way has a different code from a missing file in an existing folder.
    expectIoError("no-such-folder\\E-mails.txt", ERROR_PATH_NOT_FOUND, "Path not found");
}

TEST_F(InScratchFolder, ADirectoryIsNoFile)
{
    ASSERT_TRUE(::CreateDirectoryW(L"E-mails.txt", nullptr));
    EXPECT_FALSE(addresses::fileExists("E-mails.txt"));
    // Windows answers a plain open of a folder with "access denied", although the name exists.
    expectIoError("E-mails.txt", ERROR_ACCESS_DENIED, "Access denied");
}

TEST_F(InScratchFolder, AFileIsCountedAndReadAcrossBlocks)
{
    // The lines add up to 208890 bytes, which leaves 3 bytes after blocks of 7 and 4090 after
    // blocks of 4096, so the last block is a partial one.
    std::string bytes;
    for (int line = 0; line < 10000; ++line)
        bytes += "user" + std::to_string(line) + "@example.ru\r\n";
    write(L"E-mails.txt", bytes);
    ASSERT_TRUE(addresses::fileExists("E-mails.txt"));

    // Blocks of 7 are shorter than any line and so cut through addresses and line ends. Each size
    // gets a newly opened source, since the one before has been read to its end.
    for (const std::size_t blockSize : {std::size_t{7}, std::size_t{4096}, addresses::kListBlockSize}) {
        const auto source = addresses::openFile("E-mails.txt");
        EXPECT_EQ(readAll(*source, blockSize), bytes) << blockSize;
        source->close();
    }
    EXPECT_EQ(addresses::countListFileLines("E-mails.txt"), 10000);
}

TEST_F(InScratchFolder, AFileHeldOpenByAnEditorCanBeRead)
{
    write(L"E-mails.txt", "a@b.ru\r\nc@d.ru\r\n");
    // The editor holds write access, so a second open succeeds only if it shares writing too.
    const HANDLE editor = ::CreateFileW(L"E-mails.txt", GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(editor, INVALID_HANDLE_VALUE);
    EXPECT_EQ(addresses::countListFileLines("E-mails.txt"), 2);
    ::CloseHandle(editor);
}

TEST_F(InScratchFolder, AFileHeldWithoutSharingIsASharingViolation)
{
    write(L"E-mails.txt", "a@b.ru\r\n");
    // Share mode 0 makes any further open for reading fail while this handle lives.
    const HANDLE holder = ::CreateFileW(L"E-mails.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    expectIoError("E-mails.txt", ERROR_SHARING_VIOLATION, "Sharing violation");
    ::CloseHandle(holder);
}

TEST_F(InScratchFolder, AnOpenFileCanStillBeDeletedAndIsReadToItsEnd)
{
    write(L"E-mails.txt", "a@b.ru\r\n");
    // Deleting by name below works only if this open shared the file for deleting.
    const auto source = addresses::openFile("E-mails.txt");
    EXPECT_TRUE(::DeleteFileW(L"E-mails.txt")) << ::GetLastError();
    EXPECT_EQ(readAll(*source, 64), "a@b.ru\r\n");
    source->close();
    // Asked after the close, because a deleted file's name may last until its last handle is
    // closed.
    EXPECT_FALSE(addresses::fileExists("E-mails.txt"));
}

struct NameChange {
    const char *name;
    // A plain function pointer: the lambdas in the table must capture nothing.
    void (*change)();
    bool sameFile;
    std::uint64_t size; // when it is the same file
};

// What an open list was and what its name leads to after an editor, a sync tool
// or the user had it; asked after the close, as the copy run asks.
TEST_F(InScratchFolder, AnOpenFileTellsWhatItsNameLeadsToNow)
{
    const NameChange changes[] = {
        {"Untouched", [] {}, true, 8},
        {"CutInPlace",
         [] {
             // Opens the existing file without emptying or recreating it, so its identity stays
             // and only its end moves, from 8 bytes to 3.
             const HANDLE editor = ::CreateFileW(L"E-mails.txt", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE
                                                 | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
             ::SetFilePointer(editor, 3, nullptr, FILE_BEGIN);
             ::SetEndOfFile(editor);
             ::CloseHandle(editor);
         },
         true, 3},
        // An open file cannot be renamed over; one shared for deleting can be renamed away, as ReplaceFile does.
        {"Replaced",
         [] {
             // Also 8 bytes long, so the size alone cannot tell the new file from the old one.
             write(L"new.txt", "x@y.ru\r\n");
             // The old file has to give up the name first, as MoveFileW does not overwrite. It
             // lives on as the .bak, so its file number cannot pass to the new file.
             ASSERT_TRUE(::MoveFileW(L"E-mails.txt", L"E-mails.bak")) << ::GetLastError();
             ASSERT_TRUE(::MoveFileW(L"new.txt", L"E-mails.txt")) << ::GetLastError();
         },
         false, 0},
        {"Removed", [] { ::DeleteFileW(L"E-mails.txt"); }, false, 0},
    };
    for (const NameChange &change : changes) {
        // Puts the 8-byte file back under the name, whatever the case before did to it.
        write(L"E-mails.txt", "a@b.ru\r\n");
        const auto source = addresses::openFile("E-mails.txt");
        const addresses::FileState opened = source->opened();
        EXPECT_EQ(opened.size, 8u) << change.name;
        change.change();
        source->close();
        const std::optional<addresses::FileState> now = source->underName();
        if (!change.sameFile) {
            // Either outcome counts: nothing under the name, as after a removal, or a file that
            // differs in device or number.
            EXPECT_TRUE(!now || now->device != opened.device || now->file != opened.file) << change.name;
            continue;
        }
        // An ASSERT, because the lines below dereference the optional.
        ASSERT_TRUE(now) << change.name;
        EXPECT_EQ(now->device, opened.device) << change.name;
        EXPECT_EQ(now->file, opened.file) << change.name;
        EXPECT_EQ(now->size, change.size) << change.name;
    }
}

TEST_F(InScratchFolder, ALinkToAFileExistsAndALinkToAFolderDoesNot)
{
    write(L"target.txt", "a@b.ru\r\n");
    ASSERT_TRUE(::CreateDirectoryW(L"folder", nullptr));
    // Wine 8 answers success without making a link: only the folder's listing tells.
    ::CreateSymbolicLinkW(L"E-mails.txt", L"target.txt", SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    WIN32_FIND_DATAW found{};
    const HANDLE link = ::FindFirstFileW(L"E-mails.txt", &found);
    if (link == INVALID_HANDLE_VALUE)
        GTEST_SKIP() << "no symbolic links here";
    ::FindClose(link);
    // Once the file link exists, links are known to work here, so a failure now is an error and no
    // reason to skip.
    ASSERT_TRUE(::CreateSymbolicLinkW(L"folder-link", L"folder",
                                      SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE));
    EXPECT_TRUE(addresses::fileExists("E-mails.txt"));
    EXPECT_FALSE(addresses::fileExists("folder-link"));
}

TEST(WindowsFileSource, RefusesTheNullDevice)
{
    // The null device opens without trouble, so the refusal has to come from a check of what was
    // opened.
    expectIoError("NUL", ERROR_NOT_SUPPORTED, "Not a disk file");
    expectIoError("\\\\.\\NUL", ERROR_NOT_SUPPORTED, "Not a disk file");
}

// A program without a console may not even open CON; either way it must not be read.
TEST(WindowsFileSource, RefusesTheConsoleWithoutWaitingForInput)
{
    const auto started = std::chrono::steady_clock::now();
    EXPECT_THROW(addresses::openFile("CON"), IoError);
    // Does not interrupt a blocked read; it only fails the test once the call returns too late.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST(WindowsFileSource, RefusesANamedPipeWithoutWaitingForData)
{
    const std::wstring name = L"\\\\.\\pipe\\pastrel-test-" + std::to_wstring(::GetCurrentProcessId());
    // Outbound means the server writes and the client reads. Nothing is ever written, so a client
    // that tried to read would wait.
    const HANDLE server = ::CreateNamedPipeW(name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096,
                                             4096, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    // The name is pure ASCII, so narrowing it character by character loses nothing.
    const std::string narrowName(name.begin(), name.end());
    expectIoError(narrowName, ERROR_NOT_SUPPORTED, "Not a disk file");
    ::CloseHandle(server);
}

} // namespace
