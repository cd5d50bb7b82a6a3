/*
 * Opens the list file for reading through POSIX calls and turns their failures into IoError.
 * openFile lets through regular files only and hands back a FileSource, which owns the descriptor
 * and records the file's state at opening. That state can later be compared with what the same
 * name leads to, since underName asks the file system again. Failed calls go through
 * ioErrorFromErrno, which keeps the errno value beside its text.
 */
#include "file_system.h"

#include "byte_source.h"
#include "posix/posix_file_system.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace addresses {
namespace {

// A code without a text of its own is shown by number: 28 gives "I/O error 28".
std::string textForErrno(int code)
{
    switch (code) {
    case ENOENT:
        return "File not found";
    case ENOTDIR:
        return "Path not found";
    case EACCES:
    case EPERM:
        return "Access denied";
    case EMFILE:
    case ENFILE:
        return "Too many open files";
    case EISDIR:
        return "Is a directory";
    case ELOOP:
        return "Too many levels of symbolic links";
    case ENAMETOOLONG:
        return "File name too long";
    case EIO:
        return "Disk read error";
    case ENXIO:
        return "No such device or address";
    default:
        return "I/O error " + std::to_string(code);
    }
}

// Device and inode together identify the file; the size shows growth or shrinkage.
FileState stateOf(const struct stat &status)
{
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
            static_cast<std::uint64_t>(status.st_size)};
}

// Reads a file descriptor; the descriptor is closed at the latest on destruction.
class FileSource final : public ListFile {
public:
    FileSource(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
    ~FileSource() override
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    // May return fewer bytes than the buffer holds; 0 for a non-empty buffer means the end of the
    // file. A call interrupted by a signal is repeated.
    std::size_t read(std::span<char> buffer) override
    {
        for (;;) {
            const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
            if (n >= 0)
                return static_cast<std::size_t>(n);
            if (errno != EINTR)
                throw ioErrorFromErrno(errno);
        }
    }

    void close() override
    {
        // fd_ is cleared before the call, so the destructor can't close the same number again,
        // even when this throws.
        const int fd = std::exchange(fd_, -1);
        if (::close(fd) != 0 && errno != EINTR)
            throw ioErrorFromErrno(errno);
    }

    FileState opened() const override { return opened_; }
    void noteOpened(const struct stat &status) { opened_ = stateOf(status); }

    // Looks the name up afresh, so a file renamed over the opened one shows another inode, while
    // opened() keeps the old.
    std::optional<FileState> underName() const override
    {
        struct stat status {};
        if (::stat(name_.c_str(), &status) == 0)
            return stateOf(status);
        // A name that leads nowhere is an answer, not an error; other failures throw.
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
        throw ioErrorFromErrno(errno);
    }

private:
    int fd_;
    std::string name_;
    FileState opened_;
};

} // namespace

IoError ioErrorFromErrno(int code)
{
    return IoError(code, textForErrno(code));
}

bool fileExists(const std::string &name)
{
    // Any failure of stat counts as absent. A FIFO or device counts as present here, and openFile
    // refuses it.
    struct stat status {};
    return ::stat(name.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

std::unique_ptr<ListFile> openFile(const std::string &name)
{
    // O_NONBLOCK keeps a FIFO's open from waiting for a writer; it has no effect on regular files.
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        throw ioErrorFromErrno(errno);
    // Takes the descriptor before the checks below, so each throw closes it.
    auto source = std::make_unique<FileSource>(fd, name);
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        throw ioErrorFromErrno(errno);
    if (S_ISDIR(status.st_mode))
        throw ioErrorFromErrno(EISDIR);
    if (!S_ISREG(status.st_mode))
        throw IoError(EINVAL, "Not a regular file");
    source->noteOpened(status);
    // Read ahead further; only advice, so a refusal changes nothing.
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return source;
}

} // namespace addresses
