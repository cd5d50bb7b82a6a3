#include "carriage_returns.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

using Kernel = std::size_t (*)(const char *, std::size_t);

struct NamedKernel {
    const char *name;
    Kernel count;
    bool available;
};

void PrintTo(const NamedKernel &kernel, std::ostream *out)
{
    *out << kernel.name;
}

std::vector<NamedKernel> kernels()
{
    std::vector<NamedKernel> all = {{"Dispatched", addresses::countCarriageReturns, true}};
#if defined(__x86_64__)
    all.push_back({"Sse2", addresses::countCarriageReturnsSse2, true});
    all.push_back({"Avx2", addresses::countCarriageReturnsAvx2, addresses::hasAvx2()});
#endif
    return all;
}

class CarriageReturnKernels : public testing::TestWithParam<NamedKernel> {
protected:
    void SetUp() override
    {
        if (!GetParam().available)
            GTEST_SKIP() << GetParam().name << " is not supported by this processor";
    }
};

// Every length around the vector and round sizes, at every alignment, at several densities.
TEST_P(CarriageReturnKernels, AgreeWithTheScalarCount)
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
                ASSERT_EQ(GetParam().count(data, size), addresses::countCarriageReturnsScalar(data, size))
                    << crPercent << "% CR, offset " << offset << ", size " << size;
            }
        }
    }
}

// All CRs fill each byte lane to exactly its limit before the lanes are summed.
TEST_P(CarriageReturnKernels, LanesDoNotOverflow)
{
    const std::vector<char> allCr(1 << 20, '\r');
    EXPECT_EQ(GetParam().count(allCr.data(), allCr.size()), allCr.size());
}

INSTANTIATE_TEST_SUITE_P(Kernels, CarriageReturnKernels, testing::ValuesIn(kernels()),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
