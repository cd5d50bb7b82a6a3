#include "address_file.h"

#include "carriage_returns.h"
#include "file_system.h"
#include "list_text.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace addresses {
namespace {

constexpr char kCtrlZ = 26;

} // namespace

IoError::IoError(int code, const std::string &text) : std::runtime_error(text), code_(code) {}

LineReader::LineReader(ByteSource &source, std::size_t blockSize)
    : source_(source), block_(std::max<std::size_t>(blockSize, 1))
{
}

bool LineReader::fillIfEmpty()
{
    while (pos_ == limit_) {
        if (dataEnded_)
            return false;
        const std::size_t size = source_.read(block_);
        if (size == 0) {
            dataEnded_ = true;
            return false;
        }
        pos_ = 0;
        limit_ = size;
        if (const void *ctrlZ = std::memchr(block_.data(), kCtrlZ, size)) {
            limit_ = static_cast<std::size_t>(static_cast<const char *>(ctrlZ) - block_.data());
            dataEnded_ = true;
        }
        skipLfAfterCr();
    }
    return true;
}

// The LF of a CR LF pair may arrive in the next block, so the decision waits for data.
void LineReader::skipLfAfterCr()
{
    if (!lfMayFollowCr_ || pos_ == limit_)
        return;
    if (block_[pos_] == '\n')
        ++pos_;
    lfMayFollowCr_ = false;
}

bool LineReader::atEnd()
{
    return !fillIfEmpty();
}

std::string LineReader::readLine()
{
    std::string line;
    while (fillIfEmpty()) {
        const char *start = block_.data() + pos_;
        const std::size_t available = limit_ - pos_;
        const void *cr = std::memchr(start, '\r', available);
        if (!cr) {
            line.append(start, available);
            pos_ = limit_;
            continue;
        }
        const auto length = static_cast<std::size_t>(static_cast<const char *>(cr) - start);
        line.append(start, length);
        pos_ += length + 1;
        lfMayFollowCr_ = true;
        skipLfAfterCr();
        return line;
    }
    return line;
}

std::int64_t countLines(ByteSource &source, std::size_t blockSize)
{
    std::vector<char> block(std::max<std::size_t>(blockSize, 1));
    std::int64_t lineEnds = 0;
    bool lineHasText = false; // bytes since the last line end make one more line
    bool lfMayFollowCr = false;
    bool ctrlZSeen = false;
    while (!ctrlZSeen) {
        std::size_t size = source.read(block);
        if (size == 0)
            break;
        const char *data = block.data();
        if (const void *ctrlZ = std::memchr(data, kCtrlZ, size)) {
            size = static_cast<std::size_t>(static_cast<const char *>(ctrlZ) - data);
            ctrlZSeen = true;
        }
        if (size == 0)
            continue;

        const char *begin = data;
        const char *end = data + size;
        if (lfMayFollowCr && *begin == '\n')
            ++begin;
        lfMayFollowCr = false;

        const std::size_t crs = countCarriageReturns(begin, static_cast<std::size_t>(end - begin));
        if (crs == 0) {
            lineHasText = lineHasText || begin != end;
            continue;
        }
        lineEnds += static_cast<std::int64_t>(crs);
        const char *afterLineEnd =
            std::find(std::make_reverse_iterator(end), std::make_reverse_iterator(begin), '\r').base();
        if (afterLineEnd == end)
            lfMayFollowCr = true;
        else if (*afterLineEnd == '\n')
            ++afterLineEnd;
        lineHasText = afterLineEnd != end;
    }
    return lineEnds + (lineHasText ? 1 : 0);
}

std::int64_t countLines(const std::string &fileName)
{
    const auto source = openFile(fileName);
    const std::int64_t count = countListLines(*source);
    source->close();
    return count;
}

std::string trimEntry(std::string line)
{
    const auto isTrimmed = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    const auto last = std::find_if_not(line.rbegin(), line.rend(), isTrimmed);
    line.erase(last.base(), line.end());
    const auto first = std::find_if_not(line.begin(), line.end(), isTrimmed);
    line.erase(line.begin(), first);
    return line;
}

} // namespace addresses
