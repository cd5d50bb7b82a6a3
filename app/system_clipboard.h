#pragma once

#include "copy_run.h"

// The desktop's clipboard: the line's bytes under the 8-bit text types, its
// text under the UTF-8 ones.
class SystemClipboard final : public addresses::Clipboard {
public:
    void place(addresses::ClipboardLine line) override;
};
