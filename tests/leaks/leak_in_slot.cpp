// A window program whose timer slot leaks a 400-byte block and a picture,
// or, with --clean, leaks nothing. Run by leak_in_slot_test.sh under the
// sanitizers' build: LeakSanitizer, with the project's suppressions, must
// report the leaks of the slot and nothing in a clean run.

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTimer>

#include <cstring>
#include <string_view>

namespace {

// Allocates and forgets; the empty asm keeps the compiler from dropping the
// allocations.
[[gnu::noinline]] void LeakInSlot()
{
    char* block = new char[400];
    std::memset(block, 0x5a, 400);
    auto* picture = new QImage(16, 16, QImage::Format_RGB32);
    picture->fill(Qt::red);
    asm volatile("" : : "r"(block), "r"(picture) : "memory");
}

}  // namespace

int main(int argc, char** argv)
{
    const bool clean = argc > 1 && std::string_view(argv[1]) == "--clean";
    QApplication app(argc, argv);
    // What every window of the program sets up: fonts, styles, the platform.
    QLabel label(QStringLiteral("Проверка утечек"));
    label.show();
    QTimer::singleShot(10, &label, [&] {
        if (!clean)
            LeakInSlot();
        QApplication::quit();
    });
    return QApplication::exec();
}
