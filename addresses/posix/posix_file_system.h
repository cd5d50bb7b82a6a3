#pragma once

#include "byte_source.h"

namespace addresses {

// The error for a failed POSIX call, with a short English text for its errno.
IoError ioErrorFromErrno(int code);

} // namespace addresses
