// The signals that ask the program to end, heard on the main thread: sent
// from another thread of the process, and from outside to a program that
// saves its state and ends with status 0.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <thread>

#include "ui/common/state_store.h"
#include "ui/common/termination_signals.h"

namespace velkor {
namespace {

struct NamedSignal {
    int number;
    const char* name;
};

constexpr NamedSignal EndingSignals[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};

TEST(TerminationSignals, SignalFromAnotherThreadIsHeardOnTheMainThread)
{
    for (const NamedSignal& sent : EndingSignals) {
        SCOPED_TRACE(sent.name);
        TerminationSignals bridge;
        QList<int> heard;
        QList<QThread*> threads;
        QObject::connect(&bridge, &TerminationSignals::terminationRequested, [&](int number) {
            heard.append(number);
            threads.append(QThread::currentThread());
        });
        // Sent to the process from a thread of its own: the handler may run
        // on any thread.
        std::thread sender([&] { ::kill(::getpid(), sent.number); });
        sender.join();
        QTRY_COMPARE_WITH_TIMEOUT(heard.size(), 1, 30000);
        EXPECT_EQ(heard.front(), sent.number);
        EXPECT_EQ(threads.front(), QCoreApplication::instance()->thread());
    }
}

// Several signals at once: each is heard.
TEST(TerminationSignals, EverySignalIsHeard)
{
    TerminationSignals bridge;
    QList<int> heard;
    QObject::connect(&bridge, &TerminationSignals::terminationRequested, [&](int number) { heard.append(number); });
    for (const NamedSignal& sent : EndingSignals)
        ::raise(sent.number);
    QTRY_COMPARE_WITH_TIMEOUT(heard.size(), 3, 30000);
    EXPECT_EQ(heard, (QList<int>{SIGTERM, SIGINT, SIGHUP}));
}

// Once the bridge is gone, the handlers of before are back.
TEST(TerminationSignals, HandlersOfBeforeComeBack)
{
    const auto before = std::signal(SIGHUP, SIG_IGN);
    {
        TerminationSignals bridge;
        struct sigaction during = {};
        ::sigaction(SIGHUP, nullptr, &during);
        EXPECT_NE(during.sa_handler, SIG_IGN);
    }
    struct sigaction after = {};
    ::sigaction(SIGHUP, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
    std::signal(SIGHUP, before);
    EXPECT_THROW({
        TerminationSignals first;
        TerminationSignals second;
    }, std::logic_error);
}

// A program that saves its state on the way out (termination_probe): a
// signal from outside ends it with status 0, the handler ran on its main
// thread, and the change it had not yet written is in the file.
TEST(TerminationSignals, ProgramSavesAndEndsWithStatusZero)
{
    for (const NamedSignal& sent : EndingSignals) {
        SCOPED_TRACE(sent.name);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral("state")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(VELKOR_TERMINATION_PROBE), {});
        ASSERT_TRUE(probe.waitForStarted(30000));
        // It says "ready" once its change waits and the bridge listens.
        QTRY_VERIFY_WITH_TIMEOUT(probe.canReadLine() || probe.state() == QProcess::NotRunning, 60000);
        ASSERT_EQ(probe.readLine(), "ready\n");
        ASSERT_EQ(::kill(pid_t(probe.processId()), sent.number), 0);
        ASSERT_TRUE(probe.waitForFinished(60000));
        EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(probe.exitCode(), 0);
        EXPECT_EQ(probe.readAll(), QByteArray("signal ") + QByteArray::number(sent.number) + " on the main thread\n");

        qputenv("XDG_STATE_HOME", home.filePath(QStringLiteral("state")).toUtf8());
        const StateStore::Loaded loaded = StateStore().load();
        EXPECT_EQ(loaded.report, QString());
        EXPECT_EQ(loaded.state.memoryCells[0], 0.1);
        EXPECT_EQ(loaded.state.base, 16);
    }
}

}  // namespace
}  // namespace velkor
