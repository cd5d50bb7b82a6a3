#include "line_reader.h"

namespace addresses {

LineReader::LineReader(ByteSource &source, std::size_t blockSize, const LineEndScan &scan)
    : source_(source), scan_(scan), block_(blockSize)
{
}

// A Ctrl-Z is found where the data reaches it, so each block is searched once.
bool LineReader::fillIfEmpty()
{
    while (pos_ == limit_) {
        if (rules_.ended())
            return false;
        const std::size_t size = source_.read(block_.bytes());
        if (size == 0) {
            rules_.endData();
            return false;
        }
        limit_ = size;
        pos_ = rules_.lineStartOf(block_.data(), size);
    }
    if (block_[pos_] == kCtrlZ) {
        limit_ = pos_;
        rules_.endData();
        return false;
    }
    return true;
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
            rules_.endLineAtCr();
            pos_ += rules_.lineStartOf(block_.data() + pos_, limit_ - pos_);
        }
        return line;
    }
    return line;
}

} // namespace addresses
