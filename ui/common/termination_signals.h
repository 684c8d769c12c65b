#pragma once
// The signals that ask the program to end (SIGTERM, SIGINT, SIGHUP), heard
// on the thread of the windows: the handler only writes the signal's number
// into a socket pair, and a socket notifier of the thread that made this
// object reads it there and emits terminationRequested(). So the program can
// save its state and end normally whatever thread the signal interrupted.

#include <QObject>
#include <QSocketNotifier>

#include <csignal>
#include <memory>

namespace velkor {

class TerminationSignals : public QObject {
    Q_OBJECT

public:
    // Installs the handlers; one object at a time. The handlers of before are
    // put back when it is destroyed.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

signals:
    // On the thread that made this object, once for each signal received.
    void terminationRequested(int signalNumber);

private:
    void readSignals();

    int sockets_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction previous_[3] = {};
};

}  // namespace velkor
