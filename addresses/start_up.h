#pragma once

#include "user_interface.h"

#include <string>

namespace addresses {

inline constexpr char kFileMissingMessage[] = "Файл 'E-mails.txt' не найден!";
inline constexpr char kFileEmptyMessage[] = "Файл 'E-mails.txt' пустой!";

// The check when the window first comes up: a missing or empty file ends the
// program, otherwise its line count becomes the total. I/O errors propagate.
void checkAddressFile(const std::string &fileName, Window &window);

} // namespace addresses
