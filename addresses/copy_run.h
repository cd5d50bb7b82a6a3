#pragma once

#include "user_interface.h"

#include <cstdint>
#include <string>

namespace addresses {

class ListFile;

inline constexpr char kListChangedText[] = "File changed while it was read";

std::string pastePromptText(std::int64_t lineNumber);

// What a run starts from, taken once as it starts: the window takes no input
// during a run, so neither changes under it.
struct RunStart {
    // The start-up count as the window shows it (0 if that count failed): the
    // remaining count starts from it, not from a fresh count.
    std::int64_t total = 0;
    // The addresses-per-line choice, 1 to 15.
    int addressesPerLine = 1;
};

// Walks the address list file once and puts its entries on the clipboard,
// addresses-per-line at a time, prompting after each line; ends in the done state.
// Errors propagate; the window's counters then keep their last values. A list
// that shrinks, or is replaced or removed, before the run ends is a failed read
// (IoError, kListChangedText); one that grows is read to its new end.
void copyRun(ListFile &file, const RunStart &start, Window &window, Clipboard &clipboard, Prompt &prompt);

// The copy button's run: opens the named file (no existence test first) and copies it.
void copyAddressFile(const std::string &fileName, const RunStart &start, Window &window, Clipboard &clipboard,
                     Prompt &prompt);

} // namespace addresses
