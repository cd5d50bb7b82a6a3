#include "address_file.h"

#include "file_system.h"
#include "list_text.h"

#include <algorithm>
#include <new>

namespace addresses {
namespace {

constexpr std::align_val_t kPageSize{4096};

} // namespace

IoError::IoError(int code, const std::string &text) : std::runtime_error(text), code_(code) {}

ReadBlock::ReadBlock(std::size_t size)
    : bytes_(new (kPageSize) char[std::max<std::size_t>(size, 1)]), size_(std::max<std::size_t>(size, 1))
{
}

void ReadBlock::Release::operator()(char *bytes) const
{
    ::operator delete[](bytes, kPageSize);
}

LineReader::LineReader(ByteSource &source, std::size_t blockSize, const LineEndScan &scan)
    : source_(source), scan_(scan), block_(blockSize)
{
}

// A Ctrl-Z is found where the data reaches it, so each block is searched once.
bool LineReader::fillIfEmpty()
{
    while (pos_ == limit_) {
        if (dataEnded_)
            return false;
        const std::size_t size = source_.read(block_.bytes());
        if (size == 0) {
            dataEnded_ = true;
            return false;
        }
        pos_ = 0;
        limit_ = size;
        skipLfAfterCr();
    }
    if (block_[pos_] == kCtrlZ) {
        limit_ = pos_;
        dataEnded_ = true;
        return false;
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
        const std::size_t length = scan_.findLineEnd(start, available);
        line.append(start, length);
        pos_ += length;
        if (length == available)
            continue;
        // A Ctrl-Z stays unread: the next fill ends the data there.
        if (start[length] == '\r') {
            ++pos_;
            lfMayFollowCr_ = true;
            skipLfAfterCr();
        }
        return line;
    }
    return line;
}

std::int64_t countLines(ByteSource &source, std::size_t blockSize, const LineEndScan &scan)
{
    ReadBlock block(blockSize);
    std::int64_t lineEnds = 0;
    bool lineHasText = false; // bytes since the last line end make one more line
    bool lfMayFollowCr = false;
    for (bool ctrlZSeen = false; !ctrlZSeen;) {
        const std::size_t size = source.read(block.bytes());
        if (size == 0)
            break;
        const BlockTally tally = scan.tally(block.data(), size);
        ctrlZSeen = tally.dataSize < size;
        const char *begin = block.data();
        const char *end = begin + tally.dataSize;
        if (begin == end)
            continue;
        if (lfMayFollowCr && *begin == '\n')
            ++begin;
        lfMayFollowCr = false;

        if (tally.carriageReturns == 0) {
            lineHasText = lineHasText || begin != end;
            continue;
        }
        lineEnds += static_cast<std::int64_t>(tally.carriageReturns);
        // After the block's last CR: nothing, a lone LF (the rest of its line end), or text.
        lfMayFollowCr = end[-1] == '\r';
        const bool endsInCrLf = end[-1] == '\n' && end[-2] == '\r';
        lineHasText = !lfMayFollowCr && !endsInCrLf;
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
