#pragma once

#include "user_interface.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace addresses {

// The error boxes' texts for a missing or an empty list, naming it as the user sees it.
std::string fileMissingMessage(std::string_view fileName);
std::string fileEmptyMessage(std::string_view fileName);

// A file's own name, as the user sees it: the last part of its path ("E-mails.txt" for "E-mails.txt").
std::string_view shownFileName(std::string_view path);

// The check when the window first comes up: a missing or empty list ends the
// program, otherwise its line count becomes the total. Returns the total shown
// (0 for a missing list); I/O errors propagate, the window showing 0 still.
std::int64_t checkAddressFile(const std::string &path, Window &window);

} // namespace addresses
