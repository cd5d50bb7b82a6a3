#include "entry_text.h"

#include "code_page.h"
#include "utf8.h"

#include <utility>

namespace addresses {

// Windows-1251 text is almost never valid UTF-8: its Russian letters are the bytes
// C0 to FF, which in UTF-8 only start a character and must be followed by bytes
// 80 to BF; in Windows-1251 those are punctuation and rarer letters (ё among
// them), so a Russian word, letter after letter, or a letter beside ASCII is not UTF-8.
std::string eightBitEntryText(const std::string &entry)
{
    return isUtf8(entry) ? entry : ansiCodePageText(entry);
}

void appendEntry(ClipboardLine &line, std::string entry, bool fromUtf16List)
{
    if (fromUtf16List)
        line.bytes += systemEightBitText(entry);
    else
        line.text += eightBitEntryText(entry);
    // The form the entry was read in; a huge first entry is taken over rather than copied.
    std::string &asRead = fromUtf16List ? line.text : line.bytes;
    if (asRead.empty())
        asRead = std::move(entry);
    else
        asRead += entry;
}

} // namespace addresses
