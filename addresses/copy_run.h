#pragma once

#include "user_interface.h"

#include <cstdint>
#include <string>

namespace addresses {

class ByteSource;

std::string pastePromptText(std::int64_t lineNumber);

// Walks the address list file once and puts its entries on the clipboard,
// addresses-per-line at a time, prompting after each line; ends in the done state.
// Errors propagate; the window's counters then keep their last values.
void copyRun(ByteSource &file, Window &window, Clipboard &clipboard, Prompt &prompt);

// The copy button's run: opens the named file (no existence test first) and copies it.
void copyAddressFile(const std::string &fileName, Window &window, Clipboard &clipboard, Prompt &prompt);

} // namespace addresses
