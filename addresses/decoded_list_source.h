#pragma once

#include "byte_source.h"
#include "line_end_scan.h"
#include "read_block.h"
#include "utf8.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace addresses {

// How the list's bytes are read, as its first bytes tell: an 8-bit list (in the
// ANSI code page or in UTF-8, with or without a UTF-8 mark) as they are, or
// UTF-16 in either byte order after its mark.
enum class ListEncoding { EightBit, Utf16LittleEndian, Utf16BigEndian };

// The address list file as the line rules read it: an 8-bit list's bytes as
// they are, less a UTF-8 mark; a UTF-16 list's characters as UTF-8, whose bytes
// for CR, LF, Ctrl-Z and U+0000 to U+0020 are those same single bytes, so every
// line rule holds on them. An unpaired surrogate and an odd last byte each read
// as U+FFFD, and the characters around them are kept.
class DecodedListSource final : public ByteSource {
public:
    // Reads the first block to find the mark.
    explicit DecodedListSource(ByteSource &file);

    bool isUtf16() const;

    std::size_t read(std::span<char> buffer) override;
    void close() override { file_.close(); }

    // The lines of the list, counted without building them; a UTF-16 list's
    // on its 16-bit units, unconverted. Takes the place of reading.
    std::int64_t countLines(const LineEndScan &scan = fastestLineEndScan());

private:
    void fillTo(std::size_t bytes);
    std::size_t readUtf16(std::span<char> buffer);
    bool nextUnit(char16_t &unit);
    char32_t nextCharacter(char16_t first);

    ByteSource &file_;
    ReadBlock block_;
    std::size_t pos_ = 0;
    std::size_t size_ = 0;
    ListEncoding encoding_ = ListEncoding::EightBit;
    bool fileEnded_ = false;
    // A unit read after an unpaired lead surrogate, which starts the next character.
    bool unitPending_ = false;
    char16_t pendingUnit_ = 0;
    // The end of a character that the caller's buffer had no room for.
    char spill_[kLongestUtf8Character] = {};
    std::size_t spillPos_ = 0;
    std::size_t spillSize_ = 0;
};

} // namespace addresses
