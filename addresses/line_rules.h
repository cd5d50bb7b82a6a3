#pragma once

#include "line_end_scan.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace addresses {

// The list's line rules where one block of units meets the next: CR ends a line
// and takes one LF right after it along, even one that comes in the next block;
// any other LF is text; Ctrl-Z or the physical end ends the data; units after
// the last line end make one more line. Blocks are passed as bytes, `Unit`
// wide each, read from any alignment.
template <class Unit>
class LineRules final {
public:
    explicit LineRules(LineStops<Unit> stops) : stops_(stops) {}

    const LineStops<Unit> &stops() const { return stops_; }
    bool ended() const { return ended_; }
    void endData() { ended_ = true; }

    // How many units at a block's start still end the line before: one for the
    // LF of a CR LF pair split between blocks, else none. Decided once a unit comes.
    std::size_t lineStartOf(const char *data, std::size_t units)
    {
        if (units == 0)
            return 0;
        const bool skipsLf = lfMayFollowCr_ && unitAt(data, 0) == stops_.lf;
        lfMayFollowCr_ = false;
        return skipsLf ? 1 : 0;
    }

    // A line read up to its CR, which has been consumed.
    void endLineAtCr() { lfMayFollowCr_ = true; }

    // Counts a block by its tally, which stops at the first Ctrl-Z.
    void countBlock(const char *data, std::size_t units, const BlockTally &tally)
    {
        if (tally.dataSize < units)
            ended_ = true;
        const std::size_t end = tally.dataSize;
        const std::size_t begin = lineStartOf(data, end);
        if (tally.carriageReturns == 0) {
            lineHasText_ = lineHasText_ || begin != end;
            return;
        }
        lineEnds_ += static_cast<std::int64_t>(tally.carriageReturns);
        // After the block's last CR: nothing, a lone LF (the rest of its line end), or text.
        lfMayFollowCr_ = unitAt(data, end - 1) == stops_.cr;
        const bool endsInCrLf = unitAt(data, end - 1) == stops_.lf && unitAt(data, end - 2) == stops_.cr;
        lineHasText_ = !lfMayFollowCr_ && !endsInCrLf;
    }

    // Text that is not a whole unit, such as a UTF-16 list's odd last byte.
    void countPartUnit() { lineHasText_ = true; }

    std::int64_t lines() const { return lineEnds_ + (lineHasText_ ? 1 : 0); }

    static Unit unitAt(const char *data, std::size_t index)
    {
        Unit unit;
        std::memcpy(&unit, data + sizeof(Unit) * index, sizeof(Unit));
        return unit;
    }

private:
    LineStops<Unit> stops_;
    std::int64_t lineEnds_ = 0;
    bool lineHasText_ = false; // units since the last line end make one more line
    bool lfMayFollowCr_ = false;
    bool ended_ = false; // Ctrl-Z seen or physical end reached
};

} // namespace addresses
