#pragma once
// What the main window shows of its own drawing: an image of the client
// area into which keys and glyphs are copied, and which paintEvent copies
// to the screen. What is drawn stays until it is drawn over or wiped.

#include <QColor>
#include <QImage>
#include <QRect>

#include <cstdint>
#include <vector>

namespace velkor {

class BackingCanvas {
public:
    // background is the ground where the skin gives no window colour of its
    // own (skinBackground()); where it does, the canvas takes the skin's.
    explicit BackingCanvas(QColor background);

    const QImage& image() const { return image_; }
    QColor background() const;

    // A new size keeps what is drawn in the part that remains; the rest is
    // background. size is in logical pixels; the image holds
    // devicePixelRatio device pixels to each of them.
    void resize(QSize size, qreal devicePixelRatio = 1.0);
    // Erases everything to the background colour.
    void wipe();
    // Copies picture opaquely with its top-left corner at the logical point
    // (x, y); what lies outside the image is clipped. A picture of the
    // canvas's device pixel ratio is copied pixel for pixel, any other is
    // stretched to cover its logical size. Returns the changed rectangle,
    // in logical pixels.
    QRect draw(const QImage& picture, int x, int y);

    // Counts every change of the image: a pass that finds the same count
    // as when it last ended knows that nothing else has drawn since.
    std::uint64_t generation() const { return generation_; }

private:
    // Copies an RGB32 picture pixel for pixel to the image pixel at; the
    // changed rectangle in image pixels.
    QRect copyPixels(const QImage& picture, QPoint at);

    QColor background_;
    QImage image_;
    std::uint64_t generation_ = 0;
};

// Remembers what one repeated pass (the keypad's) drew, so that the next
// pass can leave out the draws that would change nothing: while a pass
// draws the same pictures at the same places, in the same order, as the
// last one, and nothing else has drawn on the canvas since, its draws are
// skipped. From the first difference on, everything is drawn.
class RepeatedPass {
public:
    struct Step {
        std::int64_t picture = 0;  // QImage::cacheKey()
        int x = 0;
        int y = 0;
        bool operator==(const Step&) const = default;
    };

    void begin(const BackingCanvas& canvas);
    // Whether the step may be skipped; records it either way.
    bool skip(const Step& step);
    // Ends the pass (also when it was cut short by a failed load).
    void end(const BackingCanvas& canvas);
    bool active() const { return active_; }

private:
    std::vector<Step> last_;
    std::vector<Step> current_;
    std::uint64_t lastGeneration_ = ~std::uint64_t(0);
    bool matching_ = false;
    bool active_ = false;
};

}  // namespace velkor
