#pragma once

#include <QObject>

#include <array>
#include <memory>

#include <signal.h>

class QSocketNotifier;

// Ends the program as closing its window does when it is asked to end by SIGTERM
// (as a desktop does at logout), SIGINT or SIGHUP: every event loop ends, so a run
// waiting at its prompt ends too, and main() then hands the last line to a
// clipboard manager. The handler only writes to a pipe, which the event loop reads.
class TerminationSignals final : public QObject {
public:
    TerminationSignals();
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

    // Whether one of the signals has come, also before the event loop has read it.
    static bool received();

private:
    static constexpr std::array kSignals{SIGTERM, SIGINT, SIGHUP};

    void endEventLoops();

    std::array<int, 2> pipe_{-1, -1};
    std::array<struct sigaction, kSignals.size()> previous_{};
    std::unique_ptr<QSocketNotifier> notifier_;
};
