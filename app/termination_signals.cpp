#include "termination_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

// Lock-free, so safe to set in a handler, and seen by the user-interface thread
// whichever thread the signal interrupts.
std::atomic<bool> signalReceived = false;
static_assert(std::atomic<bool>::is_always_lock_free);
int wakeUpEnd = -1;

// Only what is safe in a signal handler: a flag and a write.
void noteSignal(int)
{
    const int savedErrno = errno;
    signalReceived = true;
    const char byte = 0;
    // A full pipe already holds a wake-up the event loop has yet to read.
    [[maybe_unused]] const ssize_t written = ::write(wakeUpEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals()
{
    // Without the pipe the signals keep ending the program where it stands.
    if (::pipe2(pipe_.data(), O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    wakeUpEnd = pipe_[1];
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &TerminationSignals::endEventLoops);
    // Once the main loop is over the program is ending already: a signal then must
    // not cut short the clipboard's hand-over.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, notifier_.get(),
            [this] { notifier_->setEnabled(false); });
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], nullptr, &previous_[i]);
        // A signal ignored from the start stays so, as nohup leaves SIGHUP.
        if (previous_[i].sa_handler != SIG_IGN)
            ::sigaction(kSignals[i], &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals()
{
    if (pipe_[0] < 0)
        return;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &previous_[i], nullptr);
    notifier_.reset();
    wakeUpEnd = -1;
    for (const int end : pipe_)
        ::close(end);
}

bool TerminationSignals::received()
{
    return signalReceived;
}

void TerminationSignals::endEventLoops()
{
    char wakeUps[64];
    while (::read(pipe_[0], wakeUps, sizeof wakeUps) > 0) {
    }
    // Every loop ends, a box's too, and with the main loop the program, as when its
    // window closes.
    QCoreApplication::exit(0);
}
