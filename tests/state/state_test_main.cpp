/*
 * Runs the GoogleTest tests with private XDG directories set before a QCoreApplication exists.
 */
#include <QCoreApplication>

#include <gtest/gtest.h>
#include "tests/private_xdg.h"

int main(int argc, char** argv)
{
    velkor::test::usePrivateXdgDirectories();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
