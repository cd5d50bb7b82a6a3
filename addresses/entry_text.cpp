#include "entry_text.h"

#include "code_page.h"
#include "utf8.h"

#include <utility>

namespace addresses {

// Windows-1251 text is almost never valid UTF-8: its Russian letters are the bytes
// C0 to FF, which in UTF-8 only start a character and must be followed by bytes
// 80 to BF; in Windows-1251 those are punctuation and rarer letters (ё among
// them), so a Russian word, letter after letter, or a letter beside ASCII is not UTF-8.
void appendEntry(ClipboardLine &line, std::string entry, bool fromUtf16List)
{
    if (fromUtf16List ? systemEightBitTextIsSame(entry) : isUtf8(entry)) {
        line.appendToBoth(std::move(entry));
        return;
    }
    // The other form is made from the entry before the entry itself is taken over.
    const ClipboardLine::Forms forms = line.separateForms();
    if (fromUtf16List) {
        appendSystemEightBitText(entry, forms.bytes);
        appendTakingOver(forms.text, std::move(entry));
    } else {
        appendAnsiCodePageText(entry, forms.text);
        appendTakingOver(forms.bytes, std::move(entry));
    }
}

} // namespace addresses
