/*
 * Opens the list file as a ByteSource over a POSIX descriptor. openFile refuses directories and
 * anything else that is not a regular file, then passes ownership of the descriptor to the caller
 * inside a FileSource. The source reads until the end of the file and closes either on close(),
 * which reports a failure, or on destruction, which ignores one.
 */
#include "file_system.h"

#include "address_file.h"
#include "posix_file_system.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace addresses {
namespace {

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
    // Other codes keep their number in the text, as in "I/O error 28".
    default:
        return "I/O error " + std::to_string(code);
    }
}

// Reads a file descriptor; the descriptor is closed at the latest on destruction.
class FileSource final : public ByteSource {
public:
    explicit FileSource(int fd) : fd_(fd) {}
    ~FileSource() override
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    std::size_t read(std::span<char> buffer) override
    {
        for (;;) {
            const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
            if (n >= 0)
                return static_cast<std::size_t>(n);
            // A signal that arrives before any data only repeats the read; errno is read at once,
            // before another call can change it.
            if (errno != EINTR)
                throw ioErrorFromErrno(errno);
        }
    }

    void close() override
    {
        // Leaves -1 behind, which tells the destructor that nothing is left to close.
        const int fd = std::exchange(fd_, -1);
        // An interrupted close is not retried: Linux has released the number by then, and another
        // thread may already hold it.
        if (::close(fd) != 0 && errno != EINTR)
            throw ioErrorFromErrno(errno);
    }

private:
    int fd_;
};

} // namespace

IoError ioErrorFromErrno(int code)
{
    return IoError(code, textForErrno(code));
}

bool fileExists(const std::string &name)
{
    struct stat status {};
    // stat follows symbolic links, so a link to a directory is no file, and a dangling one doesn't
    // exist.
    return ::stat(name.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

std::unique_ptr<ByteSource> openFile(const std::string &name)
{
    // O_NONBLOCK keeps a FIFO's open from waiting for a writer; it has no effect on regular files.
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        throw ioErrorFromErrno(errno);
    // From here on the source owns fd, and the throws below close it on the way out.
    auto source = std::make_unique<FileSource>(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        throw ioErrorFromErrno(errno);
    if (S_ISDIR(status.st_mode))
        throw ioErrorFromErrno(EISDIR);
    if (!S_ISREG(status.st_mode))
        throw IoError(EINVAL, "Not a regular file");
    // Read ahead further; only advice, so a refusal changes nothing.
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return source;
}

} // namespace addresses
