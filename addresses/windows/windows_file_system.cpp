#include "file_system.h"

#include "byte_source.h"
#include "windows/windows_code_page.h"
#include "windows/windows_file_system.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace addresses {
namespace {

std::string textForWindowsCode(DWORD code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
        return "File not found";
    case ERROR_PATH_NOT_FOUND:
        return "Path not found";
    case ERROR_ACCESS_DENIED:
        return "Access denied";
    case ERROR_TOO_MANY_OPEN_FILES:
        return "Too many open files";
    case ERROR_SHARING_VIOLATION:
        return "Sharing violation";
    default:
        return "I/O error " + std::to_string(code);
    }
}

// Closes a file handle when it goes out of scope, unless it was closed before.
class FileHandle final {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    ~FileHandle()
    {
        if (isOpen())
            ::CloseHandle(handle_);
    }

    bool isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }
    HANDLE release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }

private:
    HANDLE handle_;
};

// Opens without reading or writing, following a link to its target.
FileHandle openForAttributes(const std::wstring &name)
{
    return FileHandle(::CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

FileState stateOf(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(file, &information))
        throw ioErrorFromWindowsCode(::GetLastError());
    const auto wide = [](DWORD high, DWORD low) { return static_cast<std::uint64_t>(high) << 32 | low; };
    return {information.dwVolumeSerialNumber, wide(information.nFileIndexHigh, information.nFileIndexLow),
            wide(information.nFileSizeHigh, information.nFileSizeLow)};
}

// Reads an open disk file from its start.
class FileSource final : public ListFile {
public:
    FileSource(HANDLE handle, std::wstring name) : file_(handle), name_(std::move(name)) {}

    std::size_t read(std::span<char> buffer) override
    {
        const auto wanted = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), std::numeric_limits<DWORD>::max()));
        DWORD got = 0;
        if (!::ReadFile(file_.get(), buffer.data(), wanted, &got, nullptr)) {
            const DWORD code = ::GetLastError();
            if (code == ERROR_HANDLE_EOF)
                return 0;
            throw ioErrorFromWindowsCode(code);
        }
        return got;
    }

    void close() override
    {
        if (!::CloseHandle(file_.release()))
            throw ioErrorFromWindowsCode(::GetLastError());
    }

    FileState opened() const override { return opened_; }
    void noteOpened() { opened_ = stateOf(file_.get()); }

    // A file deleted while another program holds it open cannot be opened
    // again, and Windows tells that as access denied.
    std::optional<FileState> underName() const override
    {
        const FileHandle named = openForAttributes(name_);
        if (named.isOpen())
            return stateOf(named.get());
        const DWORD code = ::GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND || code == ERROR_ACCESS_DENIED)
            return std::nullopt;
        throw ioErrorFromWindowsCode(code);
    }

private:
    FileHandle file_;
    std::wstring name_;
    FileState opened_;
};

} // namespace

IoError ioErrorFromWindowsCode(DWORD code)
{
    return IoError(static_cast<int>(code), textForWindowsCode(code));
}

bool fileExists(const std::string &name)
{
    const std::wstring wideName = wideFromUtf8(name);
    const DWORD attributes = ::GetFileAttributesW(wideName.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    // The attributes above are the link's own; its target decides.
    const FileHandle target = openForAttributes(wideName);
    BY_HANDLE_FILE_INFORMATION information{};
    return target.isOpen() && ::GetFileInformationByHandle(target.get(), &information)
           && !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::unique_ptr<ListFile> openFile(const std::string &name)
{
    std::wstring wideName = wideFromUtf8(name);
    // Sharing everything: an editor that holds the list open, even for writing, must not fail the run.
    const HANDLE handle = ::CreateFileW(wideName.c_str(), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throw ioErrorFromWindowsCode(::GetLastError());
    auto source = std::make_unique<FileSource>(handle, std::move(wideName));
    // A pipe or a device (NUL, CON) could block the window on its first read.
    if (::GetFileType(handle) != FILE_TYPE_DISK)
        throw IoError(ERROR_NOT_SUPPORTED, "Not a disk file");
    source->noteOpened();
    return source;
}

} // namespace addresses
