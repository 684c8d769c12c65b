// The main window on a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2,
// which main sets): the keys and glyphs that have a twin at twice the size
// show its pixels one for one, the others are stretched, a changed twin
// shows at the next redraw, and geometry and hit-testing stay in logical
// pixels. Moved to the screen beside it, of ratio 1.5, and back, the window
// draws at the ratio of the screen it is on.

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QThread>

#include "tests/ui/main_window_fixture.h"
#include "tests/scaled_test_main.h"

namespace velkor::testing {
namespace {

class HighDpiTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(qgetenv("QT_SCALE_FACTOR"), "2") << "run with QT_SCALE_FACTOR=2";
        MainWindowTest::SetUp();
        ASSERT_EQ(form().devicePixelRatioF(), 2.0);
    }

    // A picture at twice the size of the small one, unlike it stretched:
    // stripes one device pixel wide in two colours of the seed.
    static QImage twinOf(const QImage& small, int seed)
    {
        QImage twin(small.size() * 2, QImage::Format_RGB32);
        for (int y = 0; y < twin.height(); ++y)
            for (int x = 0; x < twin.width(); ++x)
                twin.setPixel(x, y, (x + y) % 2 ? qRgb(seed, 0x20, 0x90) : qRgb(0x10, seed, 0x40 + y % 64));
        return twin;
    }
    void writeTwin(const std::string& name, const QImage& picture)
    {
        const QString file = skinDir() + QLatin1Char('/') + QString::fromStdString(highResolutionName(name));
        // A new modification time even on a coarse clock.
        if (QFile::exists(file))
            QThread::msleep(20);
        ASSERT_TRUE(picture.save(file, "BMP"));
    }
    static QImage region(const QImage& image, QRect rect)
    {
        QImage part = image.copy(rect);
        part.setDevicePixelRatio(1);
        return part.convertToFormat(QImage::Format_RGB32);
    }
    // Key k's pixels on the canvas and on the screen, at the given ratio.
    QRect keyPixels(int k, qreal ratio = 2) const
    {
        const KeyInfo& key = Keys[k];
        return {qRound(ratio * key.xFrom), qRound(ratio * (keypadTop_ + key.yFrom)), qRound(ratio * key.width()),
                qRound(ratio * key.height())};
    }
    int keypadTop_ = 120;
};

TEST_F(HighDpiTest, AKeyWithATwinShowsItsPixelsAndOneWithoutIsStretched)
{
    const QImage twin = twinOf(keySkin(7, LookNormal), 0xC0);
    writeTwin(keySkinFile(7, LookNormal), twin);
    tick();

    EXPECT_EQ(region(form().backingImage(), keyPixels(7)), twin);
    // What reaches the screen is the same.
    const QImage screen = form().grab().toImage();
    ASSERT_EQ(screen.devicePixelRatio(), 2.0);
    EXPECT_EQ(region(screen, keyPixels(7)), twin);

    // Key 8 has no twin: its small picture covers the same logical place.
    const QImage stretched = keySkin(8, LookNormal)
                                 .scaled(keyPixels(8).size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                 .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(region(form().backingImage(), keyPixels(8)), stretched);
}

TEST_F(HighDpiTest, AChangedTwinShowsAtTheNextRedraw)
{
    const std::string& name = keySkinFile(7, LookNormal);
    writeTwin(name, twinOf(keySkin(7, LookNormal), 0x30));
    tick();
    const QImage changed = twinOf(keySkin(7, LookNormal), 0xE0);
    writeTwin(name, changed);
    tick();
    EXPECT_EQ(region(form().backingImage(), keyPixels(7)), changed);
    // Taken away, the twin gives way to the small picture again.
    ASSERT_TRUE(QFile::remove(skinDir() + QLatin1Char('/') + QString::fromStdString(highResolutionName(name))));
    tick();
    const QImage stretched = keySkin(7, LookNormal)
                                 .scaled(keyPixels(7).size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                 .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(region(form().backingImage(), keyPixels(7)), stretched);
    EXPECT_TRUE(reports_.empty());
}

TEST_F(HighDpiTest, GlyphsUseTheirTwinsAndClicksHitLogicalKeys)
{
    const int sevenGlyph = glyphOfCell(7).value();
    const QImage twin = twinOf(glyph(sevenGlyph), 0x70);
    writeTwin(glyphFile(sevenGlyph), twin);

    // The click lands on key 7 at its logical place.
    clickKey(7);
    EXPECT_EQ(state().entry[2], 7);
    const QRect glyphPixels(2 * rowEndX(), 2 * SecondRowY, twin.width(), twin.height());
    EXPECT_EQ(region(form().backingImage(), glyphPixels), twin);

    // The window keeps its logical size and its keys their logical places.
    EXPECT_EQ(form().backingImage().deviceIndependentSize().toSize(), form().size());
    EXPECT_EQ(form().backingImage().size(), form().size() * 2);
    EXPECT_EQ(form().keyAt(Keys[7].xFrom + 1, Keys[7].yFrom + 1), 7);
}

// A long row is shrunk from the glyphs at the screen's ratio, to the same
// logical place as at ratio 1, and so is the mark of the base.
TEST_F(HighDpiTest, ALongRowAndTheBaseAreShrunkAtTheScreensRatio)
{
    type("77019527.49400001");
    const QImage& image = form().backingImage();
    const int width = form().displayWidth();
    const GlyphRowReading row = readTestGlyphRow(image, QRect(0, 2 * SecondRowY, 2 * (width - GlyphAdvance), 2 * GlyphHeight),
                                                 qRgb(0xF0, 0xF0, 0xF0), 17);
    EXPECT_EQ(row.text(), "77019527.49400001");
    EXPECT_LT(row.worstDifference, 30.0);
    const double scale = double(width - 2 * GlyphAdvance) / (17 * GlyphAdvance);
    EXPECT_NEAR(row.scale, 2 * scale, 0.01);
    EXPECT_EQ(row.ink.left(), 0);
    EXPECT_NEAR(row.ink.height(), 2 * 40 * scale, 2.0);
    const GlyphRowReading mark = readTestGlyphRow(image, QRect(2 * (width - GlyphAdvance), 2 * ThirdRowY, 2 * GlyphAdvance, 2 * GlyphHeight),
                                                  qRgb(0xF0, 0xF0, 0xF0), 2);
    EXPECT_EQ(mark.text(), "10");
    EXPECT_NEAR(mark.ink.height(), 2 * 40.0 * BaseMarkHeight / GlyphHeight, 2.0);
}

// A window dragged to a screen of another ratio gets no resize: it still
// draws its keys and rows at the ratio of the screen it is on, as sharp as
// a window opened there, and not its old pixels stretched.
TEST_F(HighDpiTest, AWindowMovedToAScreenOfAnotherRatioDrawsAtItsRatio)
{
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    const QImage twin = twinOf(keySkin(7, LookNormal), 0xA0);
    writeTwin(keySkinFile(7, LookNormal), twin);
    tick();
    clickKey(5);
    const QPoint home = form().pos();
    struct Move {
        const char* where;
        QPoint to;
        qreal ratio;
    };
    const Move moves[] = {
        {"to the screen of ratio 1.5", QPoint(velkor::test::SideScreenLeft + 40, 60), velkor::test::SideScreenRatio},
        {"back to the screen of ratio 2", home, 2.0},
        {"to the screen of ratio 1.5 again", QPoint(velkor::test::SideScreenLeft + 80, 20), velkor::test::SideScreenRatio},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.where);
        form().move(move.to);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form().devicePixelRatioF() == move.ratio; }));
        QApplication::processEvents();
        // Key 7 shows its twin brought to the key's pixels at this ratio.
        const QRect pixels = keyPixels(7, move.ratio);
        const QImage expected = twin.scaled(pixels.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    .convertToFormat(QImage::Format_RGB32);
        const QImage screen = form().grab().toImage();
        ASSERT_EQ(screen.devicePixelRatio(), move.ratio);
        EXPECT_EQ(region(screen, pixels), expected);
        // The typed 5 is on the entry row, stretched to its pixels.
        const QImage five = glyph(glyphOfCell(5).value());
        const QRect fivePixels(qRound(move.ratio * rowEndX()), qRound(move.ratio * SecondRowY),
                               qRound(move.ratio * five.width()), qRound(move.ratio * five.height()));
        EXPECT_EQ(region(screen, fivePixels),
                  five.scaled(fivePixels.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_RGB32));
        EXPECT_EQ(form().keyAt(Keys[7].xFrom + 1, Keys[7].yFrom + 1), 7);
    }
    EXPECT_TRUE(reports_.empty());
}

}  // namespace
}  // namespace velkor::testing

int main(int argc, char** argv) { return velkor::test::runTestsAtScaleFactorTwo(argc, argv); }
