// Throughput of the line count and the read-line loop on each search the
// processor runs, against a plain byte-at-a-time loop, and the copy run's cost
// per clipboard line.
#include "copy_run.h"
#include "decoded_list_source.h"
#include "line_count.h"
#include "line_reader.h"
#include "memory_source.h"
#include "read_block.h"
#include "trim_entry.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

std::string addressList(std::size_t bytes)
{
    std::string content;
    content.reserve(bytes + 64);
    for (int i = 0; content.size() < bytes; ++i)
        content += "user" + std::to_string(i) + "@example.org\r\n";
    return content;
}

const std::string &sixtyFourMiB()
{
    static const std::string content = addressList(64u << 20);
    return content;
}

// One byte at a time, as a naive reader of the same rules would.
std::int64_t countBytewise(addresses::ByteSource &source)
{
    std::vector<char> block(addresses::kListBlockSize);
    std::int64_t lines = 0;
    bool lineOpen = false;
    bool afterCr = false;
    for (std::size_t size; (size = source.read(block)) != 0;) {
        for (std::size_t i = 0; i < size; ++i) {
            const char c = block[i];
            if (c == 26)
                return lines + (lineOpen ? 1 : 0);
            if (c == '\r') {
                ++lines;
                lineOpen = false;
                afterCr = true;
                continue;
            }
            if (!(afterCr && c == '\n'))
                lineOpen = true;
            afterCr = false;
        }
    }
    return lines + (lineOpen ? 1 : 0);
}

void setBytes(benchmark::State &state, std::size_t perIteration)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * perIteration));
}

// The search numbered by the argument, in the order lineEndScansOfThisProcessor() gives; null where it does not run.
const addresses::LineEndScan *scanOf(benchmark::State &state)
{
    const auto scans = addresses::lineEndScansOfThisProcessor();
    const auto index = static_cast<std::size_t>(state.range(0));
    if (index >= scans.size()) {
        state.SkipWithError("this processor does not run that search");
        return nullptr;
    }
    state.SetLabel(scans[index].name);
    return &scans[index];
}

void BM_CountLines(benchmark::State &state)
{
    const addresses::LineEndScan *scan = scanOf(state);
    if (!scan)
        return;
    MemorySource source(sixtyFourMiB());
    for (auto _ : state) {
        source.rewind();
        benchmark::DoNotOptimize(addresses::countEightBitLines(source, addresses::kListBlockSize, *scan));
    }
    setBytes(state, sixtyFourMiB().size());
}
BENCHMARK(BM_CountLines)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// A block's search alone, the block already in the cache, as after the read
// that filled it: the least the count can add to a bare read loop. Blocks of 32
// KiB stay in the first-level cache, of 256 KiB in the second.
void BM_TallyInCache(benchmark::State &state)
{
    const addresses::LineEndScan *scan = scanOf(state);
    if (!scan)
        return;
    const auto blockSize = static_cast<std::size_t>(state.range(1)) * 1024;
    addresses::ReadBlock block(blockSize);
    std::copy_n(sixtyFourMiB().data(), blockSize, block.bytes().data());
    for (auto _ : state)
        benchmark::DoNotOptimize(scan->tally(block.data(), blockSize));
    setBytes(state, blockSize);
}
BENCHMARK(BM_TallyInCache)->ArgsProduct({{1, 2}, {32, 256}})->ArgNames({"search", "KiB"});

// The same for a UTF-16 list's block, its units as a little-endian machine loads them.
void BM_TallyUtf16InCache(benchmark::State &state)
{
    const addresses::LineEndScan *scan = scanOf(state);
    if (!scan)
        return;
    const auto blockSize = static_cast<std::size_t>(state.range(1)) * 1024;
    addresses::ReadBlock block(blockSize);
    for (std::size_t i = 0; i < blockSize / 2; ++i) {
        block.bytes()[2 * i] = sixtyFourMiB()[i];
        block.bytes()[2 * i + 1] = 0;
    }
    const addresses::LineStops<std::uint16_t> stops{13, 10, 26};
    for (auto _ : state)
        benchmark::DoNotOptimize(scan->tallyUtf16(block.data(), blockSize / 2, stops));
    setBytes(state, blockSize);
}
BENCHMARK(BM_TallyUtf16InCache)->ArgsProduct({{0, 1, 2}, {32, 256}})->ArgNames({"search", "KiB"});

// The count as the program runs it, through the list's mark: an 8-bit list, and
// the same addresses as UTF-16 (twice the bytes; throughput is per byte of file).
std::string asUtf16(bool bigEndian)
{
    std::string bytes = bigEndian ? "\xfe\xff" : "\xff\xfe";
    bytes.reserve(bytes.size() + 2 * sixtyFourMiB().size());
    for (const char c : sixtyFourMiB()) {
        bytes += bigEndian ? '\0' : c;
        bytes += bigEndian ? c : '\0';
    }
    return bytes;
}

// Each list made the first time it is asked for.
const std::string &listInEncoding(std::int64_t encoding)
{
    if (encoding == 0)
        return sixtyFourMiB();
    if (encoding == 1) {
        static const std::string littleEndian = asUtf16(false);
        return littleEndian;
    }
    static const std::string bigEndian = asUtf16(true);
    return bigEndian;
}

void BM_CountListLines(benchmark::State &state)
{
    const std::string &list = listInEncoding(state.range(0));
    MemorySource source(list);
    for (auto _ : state) {
        source.rewind();
        benchmark::DoNotOptimize(addresses::countListLines(source));
    }
    setBytes(state, list.size());
}
BENCHMARK(BM_CountListLines)->ArgName("8bit_utf16le_utf16be")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_CountBytewise(benchmark::State &state)
{
    MemorySource source(sixtyFourMiB());
    for (auto _ : state) {
        source.rewind();
        benchmark::DoNotOptimize(countBytewise(source));
    }
    setBytes(state, sixtyFourMiB().size());
}
BENCHMARK(BM_CountBytewise)->Unit(benchmark::kMillisecond);

void BM_ReadLineLoop(benchmark::State &state)
{
    const addresses::LineEndScan *scan = scanOf(state);
    if (!scan)
        return;
    MemorySource source(sixtyFourMiB());
    for (auto _ : state) {
        source.rewind();
        addresses::LineReader reader(source, addresses::kListBlockSize, *scan);
        std::size_t total = 0;
        while (!reader.atEnd())
            total += addresses::trimEntry(reader.readLine()).size();
        benchmark::DoNotOptimize(total);
    }
    setBytes(state, sixtyFourMiB().size());
}
BENCHMARK(BM_ReadLineLoop)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

class NullWindow final : public addresses::Window {
public:
    void showTotal(std::int64_t) override {}
    void showProgress(std::int64_t read, std::int64_t remaining) override
    {
        benchmark::DoNotOptimize(read);
        benchmark::DoNotOptimize(remaining);
    }
    void showLinesCopied(std::int64_t lines) override { benchmark::DoNotOptimize(lines); }
    void showDone() override {}
    void endWithError(const std::string &) override {}
};

class NullClipboard final : public addresses::Clipboard {
public:
    void place(addresses::ClipboardLine line) override { benchmark::DoNotOptimize(line.text().data()); }
};

class NullPrompt final : public addresses::Prompt {
public:
    void showWarning(const std::string &text) override { benchmark::DoNotOptimize(text.data()); }
};

// The work between dismissing one prompt and showing the next, for 15 addresses
// per line of the given average length.
void BM_CopyRunPerClipboardLine(benchmark::State &state)
{
    const auto addressLength = static_cast<std::size_t>(state.range(0));
    std::string content;
    constexpr int kClipboardLines = 10000;
    for (int i = 0; i < kClipboardLines * 15; ++i)
        content += std::string(addressLength, 'a') + "\r\n";
    NullWindow window;
    NullClipboard clipboard;
    NullPrompt prompt;
    MemorySource source(content);
    for (auto _ : state) {
        source.rewind();
        addresses::copyRun(source, {0, 15}, window, clipboard, prompt);
    }
    state.SetItemsProcessed(state.iterations() * kClipboardLines);
    state.counters["time_per_clipboard_line"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kClipboardLines),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CopyRunPerClipboardLine)->Arg(24)->Arg(64)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
