/*
 * Reads an address list line by line and counts its lines. LineReader pulls blocks from a
 * ByteSource into a page-aligned ReadBlock, scan_ finds the next stop in it, and rules_ carries
 * the line state from one block to the next. The bytes from pos_ to limit_ are still unread, and
 * both atEnd and readLine refill through fillIfEmpty.
 */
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

// A size of 0 becomes 1, because a read into an empty buffer could only return 0 and would pass
// for the end of the data.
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
    // A block may hold nothing but the LF that belongs to the previous block's CR, which leaves
    // pos_ at limit_ again, so this loops.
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
    // Reached when the data ends before a CR. An empty result here looks just like an empty line,
    // so callers ask atEnd first.
    return line;
}

std::int64_t countLines(ByteSource &source, std::size_t blockSize, const LineEndScan &scan)
{
    ReadBlock block(blockSize);
    LineRules<char> rules(kEightBitStops);
    while (!rules.ended()) {
        const std::size_t size = source.read(block.bytes());
        if (size == 0)
            break;
        rules.countBlock(block.data(), size, scan.tally(block.data(), size));
    }
    return rules.lines();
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
    // Without the cast, a signed char would make bytes from 128 up negative, and Russian letters
    // such as 0xC0 would be trimmed.
    const auto isTrimmed = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    const auto last = std::find_if_not(line.rbegin(), line.rend(), isTrimmed);
    line.erase(last.base(), line.end());
    const auto first = std::find_if_not(line.begin(), line.end(), isTrimmed);
    line.erase(line.begin(), first);
    return line;
}

} // namespace addresses
