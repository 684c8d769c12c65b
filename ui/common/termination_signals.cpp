#include "ui/common/termination_signals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <stdexcept>

namespace velkor {

namespace {

constexpr int HeardSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The end of the socket pair the handler writes into; -1 while no object
// listens.
std::atomic<int> signalSocket{-1};

extern "C" void writeSignalNumber(int signalNumber)
{
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    // A full socket already holds enough to end the program: the signal
    // is not lost, only merged with those before it.
    [[maybe_unused]] const ssize_t written = ::write(signalSocket.load(), &number, 1);
    errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    if (signalSocket.load() != -1)
        throw std::logic_error("TerminationSignals: one object at a time");
    // Without the socket pair the signals keep their old handlers: the
    // program still ends on them, only without saving.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, sockets_) != 0)
        return;
    signalSocket.store(sockets_[0]);
    notifier_ = std::make_unique<QSocketNotifier>(sockets_[1], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &TerminationSignals::readSignals);

    struct sigaction action = {};
    action.sa_handler = writeSignalNumber;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(HeardSignals); ++i)
        ::sigaction(HeardSignals[i], &action, &previous_[i]);
}

TerminationSignals::~TerminationSignals()
{
    if (sockets_[0] == -1)
        return;
    for (std::size_t i = 0; i < std::size(HeardSignals); ++i)
        ::sigaction(HeardSignals[i], &previous_[i], nullptr);
    notifier_.reset();
    signalSocket.store(-1);
    ::close(sockets_[0]);
    ::close(sockets_[1]);
}

void TerminationSignals::readSignals()
{
    unsigned char numbers[16];
    for (;;) {
        const ssize_t count = ::read(sockets_[1], numbers, sizeof numbers);
        if (count <= 0)
            break;
        for (ssize_t i = 0; i < count; ++i)
            emit terminationRequested(numbers[i]);
    }
}

}  // namespace velkor
