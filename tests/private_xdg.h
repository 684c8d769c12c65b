#pragma once
// Points the user's directories (XDG_STATE_HOME, XDG_CONFIG_HOME,
// XDG_DATA_HOME, XDG_CACHE_HOME) into a fresh temporary directory of this
// test process, removed when it ends: a test that starts the program or a
// window never reads nor writes the user's saved state, settings or data,
// nor another test's. Called first thing in a test's main().

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace velkor::test {

inline void usePrivateXdgDirectories()
{
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/velkor-test-xdg-XXXXXX"));
    if (!home.isValid())
        std::abort();
    for (const char* name : {"XDG_STATE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const QByteArray path = QFile::encodeName(home.path()) + '/' + QByteArray(name).toLower();
        qputenv(name, path);
    }
}

}  // namespace velkor::test
