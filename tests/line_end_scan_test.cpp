#include "line_end_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// All CRs fill each byte lane to exactly its limit before the lanes are summed.
TEST_P(EachScan, LanesDoNotOverflow)
{
    const std::vector<char> allCr(1 << 20, '\r');
    EXPECT_EQ(GetParam().tally(allCr.data(), allCr.size()).carriageReturns, allCr.size());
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
