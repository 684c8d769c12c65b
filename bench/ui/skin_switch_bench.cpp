// Switching the skin: from the choice to the window painted in the new
// skin (every picture read anew, the colours given to every window, the
// main window drawn again and painted), beside a bare Qt window of the
// same size painted once, on the offscreen platform. A switch should fit
// in one frame at 60 Hz (16.7 ms).

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

#include "app/skin_switcher.h"
#include "app/windows.h"
#include "ui/main/main_window.h"
#include "ui/skin/skin_store.h"
#include "widget_bench.h"

namespace {

struct Program {
    QTemporaryDir work;
    velkor::SkinSwitcher switcher{velkor::SkinChoiceKeeper{}};
    std::unique_ptr<velkor::WindowSet> windows;
    Program()
    {
        qputenv(velkor::SkinDirectoryVariable, VELKOR_SOURCE_SKINS);
        QDir::setCurrent(work.path());
        velkor::skins().clear();
        switcher.applyActiveSkin();
        windows = std::make_unique<velkor::WindowSet>(velkor::WindowSet::Start::Complete);
        switcher.setWindows(windows.get());
        windows->mainWindow()->show();
        QApplication::processEvents();
    }
};

Program& theProgram()
{
    static Program program;
    return program;
}

void BM_SwitchSkin(benchmark::State& state)
{
    Program& program = theProgram();
    bool dark = false;
    for (auto _ : state) {
        dark = !dark;
        program.switcher.switchTo(QString::fromLatin1(dark ? "dark" : "classic"));
        program.windows->mainWindow()->repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_SwitchSkin)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The comparison: a bare window of the main window's size, painted in full.
void BM_BareWindowRepaint(benchmark::State& state)
{
    velkor::bench::measureBareWindowRepaint(state, QSize(399, 320));
}
BENCHMARK(BM_BareWindowRepaint)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    return velkor::bench::runWidgetBenchmarks(argc, argv, [] {
        theProgram().switcher.setWindows(nullptr);
        theProgram().windows.reset();
    });
}
