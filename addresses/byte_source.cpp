/*
 * Hands the text to std::runtime_error, so what() returns it beside code().
 */
#include "byte_source.h"

namespace addresses {

IoError::IoError(int code, const std::string &text) : std::runtime_error(text), code_(code) {}

} // namespace addresses
