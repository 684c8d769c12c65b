/*
 * Sets up the environment first and creates the application afterwards: private directories, a
 * description of two screens written to a temporary file when the offscreen platform is used, and
 * the scale factors.
 */
#include "tests/scaled_test_main.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include "tests/private_xdg.h"

namespace velkor::test {

int runTestsAtScaleFactorTwo(int argc, char** argv)
{
    velkor::test::usePrivateXdgDirectories();
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    QString config;
    if (platform.isEmpty() || platform == "offscreen") {
        // The first screen as the offscreen platform has it, 800 x 600.
        config = QDir::tempPath() + QStringLiteral("/velkor-two-screens-%1.json").arg(QCoreApplication::applicationPid());
        QFile file(config);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(QStringLiteral(R"({"screens": [)"
                                      R"({"name": "first", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96},)"
                                      R"({"name": "side", "x": %1, "y": 0, "width": 800, "height": 600, "logicalDpi": 96}]})")
                           .arg(SideScreenLeft)
                           .toUtf8());
            file.close();
            // The process number in the file name keeps test programs that run at the same time
            // apart.
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
        } else {
            // An empty name tells the end of the function that there is no file to remove.
            config.clear();
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }
    // Qt takes in the platform and scale variables while QApplication is constructed, so they are
    // set before it.
    qputenv("QT_SCALE_FACTOR", "2");
    // 2 × 0.75 = 1.5 on the side screen.
    qputenv("QT_SCREEN_SCALE_FACTORS", "first=1;side=0.75");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (!config.isEmpty())
        QFile::remove(config);
    return result;
}

}  // namespace velkor::test
