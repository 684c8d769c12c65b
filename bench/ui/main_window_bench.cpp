// The main window's drawing: a keypad pass and a display refresh into the
// image of the client area, on the offscreen platform with a test skin.

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

#include "tests/ui/test_skin.h"
#include "ui/main/keypad.h"
#include "ui/main/main_window.h"
#include "widget_bench.h"

namespace {

struct Window {
    QTemporaryDir dir;
    std::unique_ptr<MainWindow> form;
    Window()
    {
        velkor::testing::writeTestSkin(dir.path());
        QDir::setCurrent(dir.path());
        form = std::make_unique<MainWindow>();
        form->show();
        QApplication::processEvents();
        for (char c : std::string("-1234.5678*9876+"))
            form->run(velkor::commandOfCharacter(c));
        for (char c : std::string("42.125"))
            form->run(velkor::commandOfCharacter(c));
        form->redrawKeypad();
    }
};

Window& theWindow()
{
    static Window window;
    return window;
}

// A keypad pass on which nothing changed (a mouse move within one key):
// every skin is looked up and found drawn already.
void BM_KeypadPassUnchanged(benchmark::State& state)
{
    MainWindow& form = *theWindow().form;
    for (auto _ : state)
        form.redrawKeypad();
    QApplication::processEvents();
}
BENCHMARK(BM_KeypadPassUnchanged);

// The same with every file looked at on disk (what every pass does after a
// watched skin file changed, or always where files cannot be watched).
void BM_KeypadPassUnchangedLookingAtEveryFile(benchmark::State& state)
{
    MainWindow& form = *theWindow().form;
    velkor::skins().setRecheckInterval(0);
    for (auto _ : state)
        form.redrawKeypad();
    velkor::skins().setRecheckInterval(velkor::SkinStore::DefaultRecheckInterval);
    QApplication::processEvents();
}
BENCHMARK(BM_KeypadPassUnchangedLookingAtEveryFile);

// A wipe: the image is cleared and all 22 keys are copied into it again in
// the same pass.
void BM_KeypadPassAfterWipe(benchmark::State& state)
{
    MainWindow& form = *theWindow().form;
    for (auto _ : state)
        form.wipeMainWindow();
    QApplication::processEvents();
}
BENCHMARK(BM_KeypadPassAfterWipe);

// A mouse move from one key to the next, as the window receives it: the
// looks change and the keys from the first changed one on are drawn again.
void BM_KeypadHoverMove(benchmark::State& state)
{
    MainWindow& form = *theWindow().form;
    const auto centre = [&form](const velkor::KeyInfo& key) {
        return QPoint((key.xFrom + key.xTo) / 2, form.keypadTop() + (key.yFrom + key.yTo) / 2);
    };
    // Digits 7 and 8, side by side.
    const QPoint seven = centre(velkor::Keys[7]), eight = centre(velkor::Keys[8]);
    bool left = false;
    for (auto _ : state) {
        left = !left;
        const QPoint at = left ? seven : eight;
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(form.mapToGlobal(at)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&form, &move);
    }
    QApplication::processEvents();
}
BENCHMARK(BM_KeypadHoverMove);

// refreshDisplay: wipe with the keypad, three rows of glyphs and the
// operator glyph.
void BM_DisplayRefresh(benchmark::State& state)
{
    MainWindow& form = *theWindow().form;
    for (auto _ : state)
        form.refreshDisplay();
    QApplication::processEvents();
}
BENCHMARK(BM_DisplayRefresh);

}  // namespace

int main(int argc, char** argv)
{
    return velkor::bench::runWidgetBenchmarks(argc, argv, [] { theWindow().form.reset(); });
}
