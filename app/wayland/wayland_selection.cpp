#include "wayland_selection.h"
#include "wayland_globals.h"

#include <QtGlobal>

#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace {

// The names a pasting program asks for: the Unicode one gets the line's text,
// any other its bytes.
constexpr const char *kUnicodeType = "text/plain;charset=utf-8";
constexpr const char *kTextTypes[] = {kUnicodeType, "text/plain"};

// A pasting program that stops reading must not hold the window for longer.
constexpr int kWriteTimeoutMs = 5000;

// Keeps a pasting program that closes its end early from killing this one.
class BrokenPipeIgnored final {
public:
    BrokenPipeIgnored()
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, &previous_);
    }
    ~BrokenPipeIgnored() { sigaction(SIGPIPE, &previous_, nullptr); }
    BrokenPipeIgnored(const BrokenPipeIgnored &) = delete;
    BrokenPipeIgnored &operator=(const BrokenPipeIgnored &) = delete;

private:
    struct sigaction previous_ {};
};

void writeAll(int fd, const std::string &bytes)
{
    BrokenPipeIgnored guard;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written >= 0) {
            done += static_cast<std::size_t>(written);
        } else if (errno == EAGAIN) {
            pollfd writable{fd, POLLOUT, 0};
            if (::poll(&writable, 1, kWriteTimeoutMs) <= 0)
                return;
        } else if (errno != EINTR) {
            return;
        }
    }
}

class Selection;

// The line one data source serves until the compositor cancels it.
struct Source final {
    Selection *owner;
    wl_data_source *proxy;
    addresses::ClipboardLine line;
};

// The seat's clipboard as this program sees it: the sources it offers and the
// offers the compositor announces. Lives as long as the process, since the last
// line stays on the clipboard after the run; Qt closes the connection at exit.
class Selection final {
public:
    static Selection *instance()
    {
        static Selection *const selection = connect();
        return selection;
    }

    // The compositor sends our own offer back as the selection once it has taken
    // our source, and only then; a marker type unique to this placement tells
    // that offer from any other, including one of our earlier sources.
    bool place(addresses::ClipboardLine line)
    {
        const std::string marker = "application/x-pastrel-line-" + std::to_string(++placements_);
        auto source = std::make_unique<Source>(Source{this, wl_data_device_manager_create_data_source(manager_),
                                                      std::move(line)});
        wl_data_source_add_listener(source->proxy, &sourceListener, source.get());
        for (const char *type : kTextTypes)
            wl_data_source_offer(source->proxy, type);
        wl_data_source_offer(source->proxy, marker.c_str());
        wl_data_device_set_selection(device_, source->proxy, lastInputSerial());
        Source *placed = source.get();
        sources_.push_back(std::move(source));

        marker_ = marker;
        ours_ = false;
        const bool answered = wl_display_roundtrip(display_) >= 0;
        if (answered && ours_)
            return true;
        forget(placed);
        return false;
    }

private:
    Selection(wl_display *display, wl_data_device_manager *manager, wl_seat *seat)
        : display_(display), manager_(manager), device_(wl_data_device_manager_get_data_device(manager, seat))
    {
        wl_data_device_add_listener(device_, &deviceListener, this);
    }

    static std::uint32_t lastInputSerial()
    {
        return static_cast<std::uint32_t>(reinterpret_cast<quintptr>(wayland_globals::qtResource("serial")));
    }

    static Selection *connect()
    {
        auto *display = static_cast<wl_display *>(wayland_globals::qtResource("wl_display"));
        auto *seat = static_cast<wl_seat *>(wayland_globals::qtResource("wl_seat"));
        if (!display || !seat)
            return nullptr;
        auto *manager =
            static_cast<wl_data_device_manager *>(wayland_globals::bind(wl_data_device_manager_interface, 3));
        return manager ? new Selection(display, manager, seat) : nullptr;
    }

    void forget(Source *source)
    {
        const auto found = std::find_if(sources_.begin(), sources_.end(),
                                        [source](const auto &owned) { return owned.get() == source; });
        if (found == sources_.end())
            return;
        wl_data_source_destroy(source->proxy);
        sources_.erase(found);
    }

    // We read no offer, so each is let go as soon as its types are known.
    void dropOffers()
    {
        for (const auto &[offer, types] : offers_)
            wl_data_offer_destroy(offer);
        offers_.clear();
    }

    static void sourceTarget(void *, wl_data_source *, const char *) {}
    static void sourceSend(void *data, wl_data_source *, const char *type, int32_t fd)
    {
        const addresses::ClipboardLine &line = static_cast<Source *>(data)->line;
        writeAll(fd, std::strcmp(type, kUnicodeType) == 0 ? line.text() : line.bytes());
        ::close(fd);
    }
    static void sourceCancelled(void *data, wl_data_source *)
    {
        auto *source = static_cast<Source *>(data);
        source->owner->forget(source);
    }
    static void sourceDropPerformed(void *, wl_data_source *) {}
    static void sourceFinished(void *, wl_data_source *) {}
    static void sourceAction(void *, wl_data_source *, std::uint32_t) {}
    static constexpr wl_data_source_listener sourceListener{sourceTarget,        sourceSend,     sourceCancelled,
                                                            sourceDropPerformed, sourceFinished, sourceAction};

    static void offerType(void *data, wl_data_offer *offer, const char *type)
    {
        static_cast<Selection *>(data)->offers_[offer].emplace_back(type);
    }
    static void offerSourceActions(void *, wl_data_offer *, std::uint32_t) {}
    static void offerAction(void *, wl_data_offer *, std::uint32_t) {}
    static constexpr wl_data_offer_listener offerListener{offerType, offerSourceActions, offerAction};

    static void deviceOffer(void *data, wl_data_device *, wl_data_offer *offer)
    {
        auto *selection = static_cast<Selection *>(data);
        selection->offers_[offer];
        wl_data_offer_add_listener(offer, &offerListener, selection);
    }
    static void deviceEnter(void *data, wl_data_device *, std::uint32_t, wl_surface *, wl_fixed_t, wl_fixed_t,
                            wl_data_offer *)
    {
        static_cast<Selection *>(data)->dropOffers();
    }
    static void deviceLeave(void *, wl_data_device *) {}
    static void deviceMotion(void *, wl_data_device *, std::uint32_t, wl_fixed_t, wl_fixed_t) {}
    static void deviceDrop(void *, wl_data_device *) {}
    static void deviceSelection(void *data, wl_data_device *, wl_data_offer *offer)
    {
        auto *selection = static_cast<Selection *>(data);
        const auto found = selection->offers_.find(offer);
        selection->ours_ = found != selection->offers_.end() &&
                           std::find(found->second.begin(), found->second.end(), selection->marker_) !=
                               found->second.end();
        selection->dropOffers();
    }
    static constexpr wl_data_device_listener deviceListener{deviceOffer, deviceEnter, deviceLeave,
                                                            deviceMotion, deviceDrop, deviceSelection};

    wl_display *display_;
    wl_data_device_manager *manager_;
    wl_data_device *device_;
    std::vector<std::unique_ptr<Source>> sources_;
    std::map<wl_data_offer *, std::vector<std::string>> offers_;
    unsigned placements_ = 0;
    std::string marker_;
    bool ours_ = false;
};

} // namespace

namespace wayland_selection {

void prepare()
{
    Selection::instance();
}

bool place(addresses::ClipboardLine line)
{
    Selection *selection = Selection::instance();
    return selection && selection->place(std::move(line));
}

} // namespace wayland_selection
