#pragma once

#include "user_interface.h"

#include <cstdint>
#include <string>

namespace addresses {

class ListFile;

inline constexpr char kListChangedText[] = "File changed while it was read";

std::string pastePromptText(std::int64_t lineNumber);

// Walks the address list file once and puts its entries on the clipboard,
// addresses-per-line at a time, prompting after each line; ends in the done state.
// Errors propagate; the window's counters then keep their last values. A list
// that shrinks, or is replaced or removed, before the run ends is a failed read
// (IoError, kListChangedText); one that grows is read to its new end.
void copyRun(ListFile &file, Window &window, Clipboard &clipboard, Prompt &prompt);

// The copy button's run: opens the named file (no existence test first) and copies it.
void copyAddressFile(const std::string &fileName, Window &window, Clipboard &clipboard, Prompt &prompt);

} // namespace addresses
