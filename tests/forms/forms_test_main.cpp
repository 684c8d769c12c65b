/*
 * Runs the form tests inside one QApplication, with private XDG directories set up before it
 * exists.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include "tests/private_xdg.h"

int main(int argc, char** argv)
{
    velkor::test::usePrivateXdgDirectories();
    QApplication app(argc, argv);
    // Tests close and hide windows, which must not end the application.
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
