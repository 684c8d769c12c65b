// The main window on a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2,
// which main sets): the keys and glyphs that have a twin at twice the size
// show its pixels one for one, the others are stretched, a changed twin
// shows at the next redraw, and geometry and hit-testing stay in logical
// pixels.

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
    // Key k's pixels on the canvas and on the screen.
    QRect keyPixels(int k) const
    {
        const KeyInfo& key = Keys[k];
        return {2 * key.xFrom, 2 * (keypadTop_ + key.yFrom), 2 * (key.xTo - key.xFrom + 1),
                2 * (key.yTo - key.yFrom + 1)};
    }
    int keypadTop_ = 120;
};

TEST_F(HighDpiTest, AKeyWithATwinShowsItsPixelsAndOneWithoutIsStretched)
{
    const int sevenNormal = keySkinSlot(7, LookNormal);
    const QImage twin = twinOf(keySkin(7, LookNormal), 0xC0);
    writeTwin(keySkinNames[sevenNormal], twin);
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
    const std::string& name = keySkinNames[keySkinSlot(7, LookNormal)];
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
    const int sevenGlyph = glyphSlotOfCell(7).value();
    const QImage twin = twinOf(glyph(sevenGlyph), 0x70);
    writeTwin(glyphNames[sevenGlyph], twin);

    // The click lands on key 7 at its logical place.
    clickKey(7);
    EXPECT_EQ(engine().entryRegister()[2], 7);
    const QRect glyphPixels(2 * rowEndX(), 2 * SecondRowY, twin.width(), twin.height());
    EXPECT_EQ(region(form().backingImage(), glyphPixels), twin);

    // The window keeps its logical size and its keys their logical places.
    EXPECT_EQ(form().backingImage().deviceIndependentSize().toSize(), form().size());
    EXPECT_EQ(form().backingImage().size(), form().size() * 2);
    EXPECT_EQ(form().keyAt(Keys[7].xFrom + 1, Keys[7].yFrom + 1), 7);
}

}  // namespace
}  // namespace velkor::testing

int main(int argc, char** argv) { return velkor::test::runTestsAtScaleFactorTwo(argc, argv); }
