// Writes the test skin into the directory named on the command line.
#include <QGuiApplication>

#include <cstdio>
#include <exception>

#include "tests/ui/test_skin.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    try {
        velkor::testing::writeTestSkin(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
