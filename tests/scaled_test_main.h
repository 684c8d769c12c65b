// The entry of a test program that runs as on a screen of device pixel
// ratio 2 (QT_SCALE_FACTOR=2), on the offscreen platform unless told
// otherwise. The offscreen platform gets a second screen of ratio 1.5 far
// at the right of the first (from SideScreenLeft on, beyond any window the
// tests place), for windows moved between screens of different ratios.

#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace velkor::test {

inline constexpr int SideScreenLeft = 4000;
inline constexpr qreal SideScreenRatio = 1.5;

inline int runTestsAtScaleFactorTwo(int argc, char** argv)
{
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
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
        } else {
            config.clear();
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }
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
