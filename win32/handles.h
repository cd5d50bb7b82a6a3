#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

#include <windows.h>

namespace win32 {

struct FontDeleter {
    void operator()(HFONT font) const { ::DeleteObject(font); }
};
// A font the program made and so must delete; controls only borrow it.
using Font = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

// A memory device context for measuring text in any of the window's fonts: unlike
// a window's, making one needs no visible region from the window system.
class MeasuringContext final {
public:
    MeasuringContext() : context_(::CreateCompatibleDC(nullptr)), original_(::GetCurrentObject(context_, OBJ_FONT)) {}
    MeasuringContext(const MeasuringContext &) = delete;
    MeasuringContext &operator=(const MeasuringContext &) = delete;
    ~MeasuringContext()
    {
        ::SelectObject(context_, original_);
        ::DeleteDC(context_);
    }

    SIZE extent(std::wstring_view text, HFONT font) const
    {
        ::SelectObject(context_, font);
        SIZE size{};
        ::GetTextExtentPoint32W(context_, text.data(), static_cast<int>(text.size()), &size);
        return size;
    }

private:
    HDC context_;
    HGDIOBJ original_;
};

// Movable global memory, freed unless its ownership is handed on (to the clipboard).
class GlobalMemory final {
public:
    explicit GlobalMemory(SIZE_T size) : memory_(::GlobalAlloc(GMEM_MOVEABLE, size)) {}
    GlobalMemory(const GlobalMemory &) = delete;
    GlobalMemory &operator=(const GlobalMemory &) = delete;
    ~GlobalMemory()
    {
        if (memory_)
            ::GlobalFree(memory_);
    }

    HGLOBAL get() const { return memory_; }
    HGLOBAL release()
    {
        HGLOBAL memory = memory_;
        memory_ = nullptr;
        return memory;
    }

private:
    HGLOBAL memory_;
};

// The address of locked global memory while it stays locked.
class LockedGlobal final {
public:
    explicit LockedGlobal(HGLOBAL memory) : memory_(memory), data_(::GlobalLock(memory)) {}
    LockedGlobal(const LockedGlobal &) = delete;
    LockedGlobal &operator=(const LockedGlobal &) = delete;
    ~LockedGlobal()
    {
        if (data_)
            ::GlobalUnlock(memory_);
    }

    void *data() const { return data_; }

private:
    HGLOBAL memory_;
    void *data_;
};

// The clipboard, once open() succeeded, stays open for this program until the end of the scope.
class ClipboardAccess final {
public:
    ClipboardAccess() = default;
    ClipboardAccess(const ClipboardAccess &) = delete;
    ClipboardAccess &operator=(const ClipboardAccess &) = delete;
    ~ClipboardAccess()
    {
        if (open_)
            ::CloseClipboard();
    }

    bool open(HWND owner)
    {
        open_ = ::OpenClipboard(owner);
        return open_;
    }

private:
    bool open_ = false;
};

} // namespace win32
