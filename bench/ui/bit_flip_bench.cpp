// Flipping a bit in the bit view: from the click on "бит N" to the main
// window painted with the new entry (the command through the calculator,
// the rows, the bits and the base strip shown anew, the window painted),
// in 64-bit integer mode in base 2, where the rows are longest, beside a
// bare Qt window of the same size painted once, on the offscreen platform.
// A flip should fit in one frame at 60 Hz (16.7 ms).

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "tests/ui/test_skin.h"
#include "ui/main/main_window.h"
#include "widget_bench.h"

namespace {

struct Window {
    QTemporaryDir dir;
    std::unique_ptr<MainWindow> form;
    std::array<QAbstractButton*, 64> bits{};
    Window()
    {
        velkor::testing::writeTestSkin(dir.path());
        QDir::setCurrent(dir.path());
        form = std::make_unique<MainWindow>();
        form->resize(900, 700);
        form->show();
        form->applyLayout(velkor::LayoutChange::ShowBitwisePanel);
        form->run(velkor::commands::setIntegerMode(true));
        form->run(velkor::commands::setRadix(2));
        QApplication::processEvents();
        for (int index = 0; index < 64; ++index) {
            bits.at(std::size_t(index)) = form->findChild<QAbstractButton*>(QStringLiteral("bit%1").arg(index));
            if (!bits.at(std::size_t(index)) || !bits.at(std::size_t(index))->isVisible())
                qFatal("the bit view shows no bit %d", index);
        }
    }
};

Window& theWindow()
{
    static Window window;
    return window;
}

void BM_FlipBitAndPaint(benchmark::State& state)
{
    Window& window = theWindow();
    int index = 0;
    for (auto _ : state) {
        window.bits.at(std::size_t(index))->click();
        window.form->repaint();
        QApplication::processEvents();
        index = (index + 37) % 64;
    }
}
BENCHMARK(BM_FlipBitAndPaint)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The comparison: a bare window of the same size, painted in full.
void BM_BareWindowRepaint(benchmark::State& state)
{
    velkor::bench::measureBareWindowRepaint(state, theWindow().form->size());
}
BENCHMARK(BM_BareWindowRepaint)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    return velkor::bench::runWidgetBenchmarks(argc, argv, [] { theWindow().form.reset(); });
}
