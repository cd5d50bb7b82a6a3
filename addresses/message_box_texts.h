#pragma once

#include <string>
#include <string_view>

namespace addresses {

// The texts of the program's boxes besides their messages, the same on every
// platform; UTF-8.

// The platform's standard English captions of the two kinds of box.
inline constexpr std::string_view kErrorTitle = "Error";
inline constexpr std::string_view kWarningTitle = "Warning";

// The platform's own lower case, which knows more letters than the core does.
using LowerCase = std::string (*)(std::string_view text);

// The application's title, which the report of an error that ended a handler
// carries: the program file's name up to its first full stop, every character
// after the first in lower case.
std::string applicationTitle(std::string_view programPath, LowerCase lowerCase);

// The report's text: the error's own, followed by a full stop.
std::string reportedErrorText(std::string_view error);

} // namespace addresses
