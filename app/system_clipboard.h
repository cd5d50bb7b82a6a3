#pragma once

#include "copy_run.h"

// The desktop's clipboard, given the file's bytes as they are, with no re-encoding.
class SystemClipboard final : public addresses::Clipboard {
public:
    void place(std::string bytes) override;
};
