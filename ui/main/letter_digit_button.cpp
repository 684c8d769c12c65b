#include "ui/main/letter_digit_button.h"

#include <QCoreApplication>
#include <QPainter>

#include "ui/skin/skin_layout.h"

namespace velkor {

QPixmap letterDigitPicture(QChar letter, bool pressed)
{
    constexpr int size = 31;
    QPixmap picture(size, size);
    picture.fill(QColor::fromRgb(WindowBackground));
    QPainter p(&picture);
    const QColor frame(0x40, 0x10, 0x18);
    const QColor face(0xF2, 0x7A, 0x86);
    const QColor light(0xFF, 0xC8, 0xCE);
    const QColor shade(0xA8, 0x38, 0x46);

    p.fillRect(1, 1, size - 2, size - 2, face);
    p.setPen(frame);
    p.drawRect(0, 0, size - 1, size - 1);
    // The bevel: light above and left, shade below and right when raised;
    // the other way round when pushed in.
    const QColor topLeft = pressed ? shade : light;
    const QColor bottomRight = pressed ? light : shade;
    for (int i = 1; i <= 2; ++i) {
        p.setPen(topLeft);
        p.drawLine(i, i, size - 1 - i, i);
        p.drawLine(i, i, i, size - 1 - i);
        p.setPen(bottomRight);
        p.drawLine(i, size - 1 - i, size - 1 - i, size - 1 - i);
        p.drawLine(size - 1 - i, i, size - 1 - i, size - 1 - i);
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(17);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x10, 0x20, 0xC8));
    const int shift = pressed ? 1 : 0;
    p.drawText(QRect(shift, shift, size, size), Qt::AlignCenter, QString(letter.toUpper()));
    return picture;
}

LetterDigitButton::LetterDigitButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void LetterDigitButton::setLetter(QChar letter)
{
    letter_ = letter;
    // The pictures are drawn when the key is first shown: the keys start
    // hidden, and drawing their letters would load a font at start-up.
    raised_ = QPixmap();
    pressed_ = QPixmap();
    // Read out as the digit it types: "цифра a, 10".
    const int value = letter.isLower() ? 10 + (letter.unicode() - u'a') : -1;
    setAccessibleName(value >= 0 ? QCoreApplication::translate("MainWindow", "цифра %1, %2").arg(letter).arg(value)
                                 : QString(letter.toUpper()));
    update();
}

void LetterDigitButton::paintEvent(QPaintEvent*)
{
    if (raised_.isNull()) {
        raised_ = letterDigitPicture(letter_, false);
        pressed_ = letterDigitPicture(letter_, true);
    }
    QPainter p(this);
    const QPixmap& picture = isDown() ? pressed_ : raised_;
    if (!isEnabled()) {
        p.setOpacity(0.5);
    }
    p.drawPixmap(0, 0, picture);
}

}  // namespace velkor
