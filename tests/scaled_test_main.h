// The entry of a test program that runs as on a screen of device pixel
// ratio 2 (QT_SCALE_FACTOR=2), on the offscreen platform unless told
// otherwise.

#pragma once

#include <QApplication>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace velkor::test {

inline int runTestsAtScaleFactorTwo(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace velkor::test
