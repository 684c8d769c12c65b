// Window tests run on Qt's offscreen platform unless told otherwise.
#include <QApplication>

#include <gtest/gtest.h>
#include "tests/private_xdg.h"

int main(int argc, char** argv)
{
    velkor::test::usePrivateXdgDirectories();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
