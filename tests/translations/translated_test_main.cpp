// The entry of the test programs whose windows speak the locale's language:
// the language is chosen as the program chooses it at start, from the
// environment the test runs in.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/translations.h"
#include "tests/translations/translated_test_main.h"
#include "tests/private_xdg.h"

namespace velkor::test {

const ProgramTranslations* startTranslations = nullptr;

}  // namespace velkor::test

int main(int argc, char** argv)
{
    velkor::test::usePrivateXdgDirectories();
    velkor::ProgramTranslations translations;
    velkor::test::startTranslations = &translations;
    QApplication app(argc, argv);
    translations.install();
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
