#include "line_end_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

using addresses::kCtrlZ;
using addresses::LineEndScan;

addresses::BlockTally plainTally(const char *data, std::size_t size)
{
    const auto dataSize = static_cast<std::size_t>(std::find(data, data + size, kCtrlZ) - data);
    return {static_cast<std::size_t>(std::count(data, data + dataSize, '\r')), dataSize};
}

std::size_t plainLineEnd(const char *data, std::size_t size)
{
    return static_cast<std::size_t>(
        std::find_if(data, data + size, [](char c) { return c == '\r' || c == kCtrlZ; }) - data);
}

// Lengths around the vector widths, the rounds of four vectors and the 255 rounds a lane can count.
const std::vector<std::size_t> kSizes = {0,   1,   15,  16,  17,  31,   32,    33,    63,    64,    65,
                                         127, 128, 129, 255, 256, 257,  1000,  16319, 16320, 16321, 32639,
                                         32640, 32641, 65280, 65281, 70000};

std::vector<char> randomBytes(std::mt19937 &random, std::size_t size, int crPercent)
{
    std::bernoulli_distribution isCr(crPercent / 100.0);
    std::vector<char> bytes(size);
    for (char &byte : bytes) {
        byte = isCr(random) ? '\r' : static_cast<char>(random() % 256);
        if (byte == kCtrlZ)
            byte = 'z';
    }
    return bytes;
}

class EachScan : public testing::TestWithParam<LineEndScan> {};

// Every length at every alignment, at several densities, with a Ctrl-Z nowhere or at
// a place that moves through the vectors of a round.
TEST_P(EachScan, TallyAgreesWithAPlainCount)
{
    std::mt19937 random(7);
    for (const int crPercent : {0, 3, 50, 100}) {
        std::vector<char> buffer = randomBytes(random, 70000 + 64, crPercent);
        for (std::size_t offset = 0; offset < 4; ++offset) {
            for (const std::size_t size : kSizes) {
                for (const std::size_t ctrlZAt : {size, std::size_t{0}, size / 2, size - size / 7, size - 1}) {
                    if (ctrlZAt > size)
                        continue;
                    char *data = buffer.data() + offset;
                    const char saved = ctrlZAt < size ? data[ctrlZAt] : 0;
                    if (ctrlZAt < size)
                        data[ctrlZAt] = kCtrlZ;
                    const auto tally = GetParam().tally(data, size);
                    const auto expected = plainTally(data, size);
                    if (ctrlZAt < size)
                        data[ctrlZAt] = saved;
                    ASSERT_EQ(tally.carriageReturns, expected.carriageReturns)
                        << crPercent << "% CR, offset " << offset << ", size " << size << ", Ctrl-Z at " << ctrlZAt;
                    ASSERT_EQ(tally.dataSize, expected.dataSize)
                        << crPercent << "% CR, offset " << offset << ", size " << size << ", Ctrl-Z at " << ctrlZAt;
                }
            }
        }
    }
}

std::vector<char> asUtf16(const std::vector<char> &bytes, bool bigEndian)
{
    std::vector<char> units;
    for (const char byte : bytes) {
        units.push_back(bigEndian ? '\0' : byte);
        units.push_back(bigEndian ? byte : '\0');
    }
    return units;
}

// The stops as the machine loads them from a list in the given byte order.
addresses::LineStops<std::uint16_t> storedStops(bool bigEndian)
{
    const auto stored = [bigEndian](unsigned char byte) {
        const char units[2] = {static_cast<char>(bigEndian ? 0 : byte), static_cast<char>(bigEndian ? byte : 0)};
        std::uint16_t unit;
        std::memcpy(&unit, units, 2);
        return unit;
    };
    return {stored('\r'), stored('\n'), stored(kCtrlZ)};
}

// The 16-bit tally over the same bytes widened to units, in both byte orders, at
// odd and even addresses; a unit whose other byte alone is CR or Ctrl-Z is text.
TEST_P(EachScan, Utf16TallyAgreesWithAPlainCount)
{
    std::mt19937 random(13);
    for (const int crPercent : {0, 3, 50, 100}) {
        const std::vector<char> bytes = randomBytes(random, 70000 + 64, crPercent);
        for (const bool bigEndian : {false, true}) {
            std::vector<char> buffer = asUtf16(bytes, bigEndian);
            // Units that hold CR or Ctrl-Z in one byte only: in the half that is zero
            // in the real ones, or beside a byte that is not zero. Ctrl-Z at one
            // density only, since a run that seems to hold one is tallied again unit by unit.
            for (std::size_t i = 0; i + 1 < buffer.size(); i += 2) {
                char &low = buffer[bigEndian ? i + 1 : i];
                char &high = buffer[bigEndian ? i : i + 1];
                if (bytes[i / 2] == 'a' || bytes[i / 2] == 'b') {
                    const char stop = crPercent == 3 && random() % 2 ? kCtrlZ : '\r';
                    low = bytes[i / 2] == 'a' ? '\0' : stop;
                    high = bytes[i / 2] == 'a' ? stop : '\x01';
                }
            }
            for (std::size_t offset = 0; offset < 4; ++offset) {
                for (const std::size_t size : kSizes) {
                    for (const std::size_t ctrlZAt : {size, std::size_t{0}, size / 2, size - size / 7, size - 1}) {
                        if (ctrlZAt > size)
                            continue;
                        const char *from = buffer.data() + 2 * offset;
                        std::vector<char> units(from, from + 2 * size);
                        if (ctrlZAt < size) {
                            units[2 * ctrlZAt + (bigEndian ? 1 : 0)] = kCtrlZ;
                            units[2 * ctrlZAt + (bigEndian ? 0 : 1)] = 0;
                        }
                        // Whole units at any address, odd ones too.
                        std::vector<char> shifted(offset + units.size());
                        std::copy(units.begin(), units.end(), shifted.begin() + static_cast<std::ptrdiff_t>(offset));
                        const auto tally = GetParam().tallyUtf16(shifted.data() + offset, size, storedStops(bigEndian));
                        std::size_t dataSize = 0;
                        std::size_t crs = 0;
                        for (; dataSize < size; ++dataSize) {
                            const char low = units[2 * dataSize + (bigEndian ? 1 : 0)];
                            const char high = units[2 * dataSize + (bigEndian ? 0 : 1)];
                            if (high == 0 && low == kCtrlZ)
                                break;
                            crs += high == 0 && low == '\r' ? 1 : 0;
                        }
                        ASSERT_EQ(tally.carriageReturns, crs) << crPercent << "% CR, big-endian " << bigEndian
                                                              << ", offset " << offset << ", size " << size
                                                              << ", Ctrl-Z at " << ctrlZAt;
                        ASSERT_EQ(tally.dataSize, dataSize) << crPercent << "% CR, big-endian " << bigEndian
                                                            << ", offset " << offset << ", size " << size
                                                            << ", Ctrl-Z at " << ctrlZAt;
                    }
                }
            }
        }
    }
}

// All CRs fill each byte lane to exactly its limit before the lanes are summed.
TEST_P(EachScan, LanesDoNotOverflow)
{
    const std::vector<char> allCr(1 << 20, '\r');
    EXPECT_EQ(GetParam().tally(allCr.data(), allCr.size()).carriageReturns, allCr.size());
    const std::vector<char> allCrUnits = asUtf16(allCr, false);
    EXPECT_EQ(GetParam().tallyUtf16(allCrUnits.data(), allCr.size(), storedStops(false)).carriageReturns, allCr.size());
}

// From every start in a stretch, over every length: CRs and Ctrl-Zs sparse enough
// that many searches run into the last, partly searched vector or find nothing.
TEST_P(EachScan, FindLineEndAgreesWithAPlainSearch)
{
    std::mt19937 random(11);
    std::vector<char> buffer(300);
    for (const int stopPercent : {0, 1, 10}) {
        std::bernoulli_distribution isStop(stopPercent / 100.0);
        for (char &byte : buffer) {
            byte = static_cast<char>('a' + random() % 26);
            if (isStop(random))
                byte = random() % 2 ? '\r' : kCtrlZ;
        }
        for (std::size_t start = 0; start < 40; ++start) {
            for (std::size_t size = 0; start + size <= buffer.size(); ++size) {
                const char *data = buffer.data() + start;
                ASSERT_EQ(GetParam().findLineEnd(data, size), plainLineEnd(data, size))
                    << stopPercent << "% stops, start " << start << ", size " << size;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(OnThisProcessor, EachScan, testing::ValuesIn(addresses::lineEndScansOfThisProcessor()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(LineEndScans, PlainLoopFirstAndTheFastestUsed)
{
    const auto scans = addresses::lineEndScansOfThisProcessor();
    ASSERT_FALSE(scans.empty());
    EXPECT_STREQ(scans.front().name, "bytewise");
    EXPECT_EQ(&addresses::fastestLineEndScan(), &scans.back());
#if defined(__x86_64__)
    EXPECT_GE(scans.size(), 2u) << "SSE2 is part of every x86-64 processor";
#endif
}

} // namespace
