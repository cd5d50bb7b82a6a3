#include "carriage_returns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

std::size_t plainCount(const char *data, std::size_t size)
{
    return static_cast<std::size_t>(std::count(data, data + size, '\r'));
}

// Every length around the vector and round sizes, at every alignment, at several densities.
TEST(CarriageReturns, AgreeWithAPlainCount)
{
    std::mt19937 random(7);
    std::vector<char> buffer(70000 + 64);
    for (const int crPercent : {0, 3, 50, 100}) {
        std::bernoulli_distribution isCr(crPercent / 100.0);
        for (char &byte : buffer)
            byte = isCr(random) ? '\r' : static_cast<char>(random() % 256);
        for (std::size_t offset = 0; offset < 4; ++offset) {
            for (std::size_t size : {0, 1, 15, 16, 17, 31, 32, 33, 63, 64, 65, 127, 128, 129, 255, 256, 257, 1000,
                                     16319, 16320, 16321, 32640, 32641, 65280, 65281, 70000}) {
                const char *data = buffer.data() + offset;
                ASSERT_EQ(addresses::countCarriageReturns(data, size), plainCount(data, size))
                    << crPercent << "% CR, offset " << offset << ", size " << size;
            }
        }
    }
}

// All CRs fill each byte lane to exactly its limit before the lanes are summed.
TEST(CarriageReturns, LanesDoNotOverflow)
{
    const std::vector<char> allCr(1 << 20, '\r');
    EXPECT_EQ(addresses::countCarriageReturns(allCr.data(), allCr.size()), allCr.size());
}

} // namespace
