#include "utf16_lines.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace addresses {
namespace {

// Units as loaded from memory in the machine's byte order: a list in the other
// order is compared against byte-swapped values instead of being converted.
struct Units final {
    std::uint16_t cr, lf, ctrlZ;
};

constexpr std::uint16_t stored(std::uint16_t unit, bool bigEndian)
{
    return (std::endian::native == std::endian::big) == bigEndian ? unit
                                                                   : static_cast<std::uint16_t>(unit << 8 | unit >> 8);
}

std::uint16_t unitAt(const char *data, std::size_t index)
{
    std::uint16_t unit;
    std::memcpy(&unit, data + 2 * index, 2);
    return unit;
}

// Units per step of the scan: a fixed trip count lets the compiler vectorise it.
constexpr std::size_t kStep = 64;

// The line count's state between blocks, as for an 8-bit list.
class Utf16Count final {
public:
    explicit Utf16Count(bool bigEndian)
        : units_{stored(13, bigEndian), stored(10, bigEndian), stored(26, bigEndian)}
    {
    }

    bool ended() const { return ctrlZSeen_; }
    std::int64_t lines() const { return lineEnds_ + (lineHasText_ ? 1 : 0); }
    void addOddLastByte() { lineHasText_ = true; }

    // Takes `count` units at data, stopping at a Ctrl-Z.
    void add(const char *data, std::size_t count)
    {
        std::size_t end = 0;
        std::size_t crs = 0;
        for (; end + kStep <= count; end += kStep) {
            std::size_t stepCrs = 0;
            bool ctrlZ = false;
            for (std::size_t i = 0; i < kStep; ++i) {
                const std::uint16_t unit = unitAt(data, end + i);
                stepCrs += unit == units_.cr;
                ctrlZ |= unit == units_.ctrlZ;
            }
            if (ctrlZ)
                break;
            crs += stepCrs;
        }
        for (; end < count; ++end) {
            const std::uint16_t unit = unitAt(data, end);
            if (unit == units_.ctrlZ) {
                ctrlZSeen_ = true;
                break;
            }
            crs += unit == units_.cr;
        }
        addCounted(data, end, crs);
    }

private:
    void addCounted(const char *data, std::size_t end, std::size_t crs)
    {
        if (end == 0)
            return;
        std::size_t begin = 0;
        if (lfMayFollowCr_ && unitAt(data, 0) == units_.lf)
            begin = 1;
        lfMayFollowCr_ = false;
        if (crs == 0) {
            lineHasText_ = lineHasText_ || begin != end;
            return;
        }
        lineEnds_ += static_cast<std::int64_t>(crs);
        std::size_t afterLineEnd = end;
        while (unitAt(data, afterLineEnd - 1) != units_.cr)
            --afterLineEnd;
        if (afterLineEnd == end)
            lfMayFollowCr_ = true;
        else if (unitAt(data, afterLineEnd) == units_.lf)
            ++afterLineEnd;
        lineHasText_ = afterLineEnd != end;
    }

    Units units_;
    std::int64_t lineEnds_ = 0;
    bool lineHasText_ = false;
    bool lfMayFollowCr_ = false;
    bool ctrlZSeen_ = false;
};

} // namespace

std::int64_t countUtf16Lines(std::span<const char> alreadyRead, ByteSource &rest, bool bigEndian)
{
    Utf16Count count(bigEndian);
    // One byte more in front, for the half unit a read may leave behind.
    std::vector<char> block(LineReader::kBlockSize + 1);
    std::size_t carried = std::min(alreadyRead.size(), block.size());
    std::memcpy(block.data(), alreadyRead.data(), carried);
    for (bool fileEnded = false; !fileEnded && !count.ended();) {
        std::size_t size = carried;
        if (alreadyRead.empty()) {
            const std::size_t read = rest.read(std::span<char>(block).subspan(carried, LineReader::kBlockSize));
            fileEnded = read == 0;
            size += read;
        }
        alreadyRead = {};
        count.add(block.data(), size / 2);
        carried = size % 2;
        if (carried != 0)
            block[0] = block[size - 1];
        if (fileEnded && carried != 0 && !count.ended())
            count.addOddLastByte();
    }
    return count.lines();
}

} // namespace addresses
