#include "decoded_list_source.h"

#include "line_count.h"
#include "utf16_line_count.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace addresses {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

bool isLeadSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isTrailSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

DecodedListSource::DecodedListSource(ByteSource &file) : file_(file), block_(kListBlockSize)
{
    // A mark is only known once three bytes are in, or the file is shorter.
    fillTo(kUtf8Mark.size());
    const std::string_view start(block_.data(), size_);
    if (start.starts_with(kUtf8Mark)) {
        pos_ = kUtf8Mark.size();
    } else if (start.starts_with(kUtf16LittleEndianMark)) {
        encoding_ = ListEncoding::Utf16LittleEndian;
        pos_ = kUtf16LittleEndianMark.size();
    } else if (start.starts_with(kUtf16BigEndianMark)) {
        encoding_ = ListEncoding::Utf16BigEndian;
        pos_ = kUtf16BigEndianMark.size();
    }
}

// A source may hand out fewer bytes than asked: reads until the block holds
// that many, or the file ends.
void DecodedListSource::fillTo(std::size_t bytes)
{
    while (size_ < bytes) {
        const std::size_t size = file_.read(block_.bytes().subspan(size_));
        if (size == 0) {
            fileEnded_ = true;
            return;
        }
        size_ += size;
    }
}

bool DecodedListSource::isUtf16() const
{
    return encoding_ == ListEncoding::Utf16LittleEndian || encoding_ == ListEncoding::Utf16BigEndian;
}

std::size_t DecodedListSource::read(std::span<char> buffer)
{
    if (isUtf16())
        return readUtf16(buffer);
    // An 8-bit list: the first block is handed on, then the file reads straight into the caller's buffer.
    if (pos_ < size_) {
        const std::size_t size = std::min(buffer.size(), size_ - pos_);
        std::memcpy(buffer.data(), block_.data() + pos_, size);
        pos_ += size;
        return size;
    }
    return fileEnded_ ? 0 : file_.read(buffer);
}

std::int64_t DecodedListSource::countLines(const LineEndScan &scan)
{
    if (isUtf16())
        return countUtf16Lines(std::span<const char>(block_.bytes()).subspan(pos_, size_ - pos_), file_,
                               encoding_ == ListEncoding::Utf16BigEndian, scan);
    return countEightBitLines(*this, kListBlockSize, scan);
}

// False at the physical end. An odd last byte is left in the block for the caller to see.
bool DecodedListSource::nextUnit(char16_t &unit)
{
    if (unitPending_) {
        unitPending_ = false;
        unit = pendingUnit_;
        return true;
    }
    if (size_ - pos_ < 2 && !fileEnded_) {
        // Keeps a unit split across two reads whole.
        std::memmove(block_.bytes().data(), block_.data() + pos_, size_ - pos_);
        size_ -= pos_;
        pos_ = 0;
        fillTo(2);
    }
    if (size_ - pos_ < 2)
        return false;
    const auto first = static_cast<unsigned char>(block_[pos_]);
    const auto second = static_cast<unsigned char>(block_[pos_ + 1]);
    pos_ += 2;
    unit = encoding_ == ListEncoding::Utf16BigEndian ? static_cast<char16_t>(first << 8 | second)
                                                      : static_cast<char16_t>(second << 8 | first);
    return true;
}

char32_t DecodedListSource::nextCharacter(char16_t first)
{
    if (isTrailSurrogate(first))
        return kReplacementCharacter;
    if (!isLeadSurrogate(first))
        return first;
    char16_t second;
    if (!nextUnit(second))
        return kReplacementCharacter;
    if (!isTrailSurrogate(second)) {
        // The unit after an unpaired lead surrogate is a character of its own: a line end stays a line end.
        unitPending_ = true;
        pendingUnit_ = second;
        return kReplacementCharacter;
    }
    return 0x10000 + ((static_cast<char32_t>(first) - 0xD800) << 10) + (static_cast<char32_t>(second) - 0xDC00);
}

std::size_t DecodedListSource::readUtf16(std::span<char> buffer)
{
    std::size_t out = 0;
    while (out < buffer.size()) {
        if (spillPos_ < spillSize_) {
            buffer[out++] = spill_[spillPos_++];
            continue;
        }
        char16_t unit;
        char32_t character;
        if (nextUnit(unit)) {
            character = nextCharacter(unit);
        } else if (pos_ < size_) {
            ++pos_; // the odd last byte
            character = kReplacementCharacter;
        } else {
            break;
        }
        if (buffer.size() - out >= kLongestUtf8Character) {
            out += encodeUtf8(character, buffer.data() + out);
        } else {
            spillSize_ = encodeUtf8(character, spill_);
            spillPos_ = 0;
        }
    }
    return out;
}

} // namespace addresses
