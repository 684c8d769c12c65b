/*
 * Draws up to 64 bits as a grid of buttons that are made once and then reused. showEntry turns a
 * snapshot into one array indexed by bit number, whether it holds an integer word, a double or
 * neither; markParts then sets colours and captions, and showBits sets states, places and
 * visibility. A toggle by the user goes out as a command, and the buttons are set again from the
 * snapshot passed to the next showEntry. bitPlace is the one source of positions, for the captions
 * as well as for the bits.
 */
#include "ui/main/bit_view.h"

#include <QLabel>
#include <QToolButton>

#include <algorithm>

namespace velkor {
namespace {

constexpr int DoubleSignBit = 63;
constexpr int DoubleExponentTop = 62;
constexpr int DoubleExponentBottom = 52;
constexpr int CaptionHeight = 14;
constexpr int NumberHeight = 13;

// The faces that mark the parts of a double.
const QColor SignFace(0xf4, 0xc7, 0xc3);
const QColor ExponentFace(0xc8, 0xdc, 0xf5);

enum class DoublePart { Sign, Exponent, Fraction };

// Expects an index from 0 to 63. The sign is tested first because 63 would also pass the
// exponent's test; 52 to 62 are the exponent and 0 to 51 the fraction.
DoublePart partOf(int index)
{
    if (index == DoubleSignBit)
        return DoublePart::Sign;
    if (index >= DoubleExponentBottom)
        return DoublePart::Exponent;
    return DoublePart::Fraction;
}

QLabel* smallLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setPixelSize(10);
    label->setFont(font);
    return label;
}

}  // namespace

// Counts from the most significant bit shown, so the same bit moves with the word size: bit 7 is
// at the top left when 8 bits are shown, but in row 1, column 24 when 64 are. The integer division
// column / 4 must come before the multiplication, as it counts the gaps passed: bit 0 of 64 has
// column 31, so 7 gaps, and stands at x = 36 + 403 + 35 = 474, y = 70. index must be below shown.
QRect BitView::bitPlace(int index, int shown)
{
    const int fromTop = shown - 1 - index;  // 0 for the most significant bit
    const int row = fromTop / BitsPerRow;
    const int column = fromTop % BitsPerRow;
    return {RowsLeft + column * BitWidth + column / 4 * GroupGap, FirstRowTop + row * RowStep, BitWidth, BitHeight};
}

BitView::BitView(QWidget* parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("bitView"));
    setTitle(tr("Биты"));
    resize(PanelSize);
    QFont bitFont = font();
    bitFont.setFamily(QStringLiteral("DejaVu Sans Mono"));
    bitFont.setPixelSize(11);
    for (int index = 0; index < BitCount; ++index) {
        auto* bit = new QToolButton(this);
        bit->setObjectName(QStringLiteral("bit%1").arg(index));
        bit->setCheckable(true);
        bit->setAutoRaise(false);
        bit->setFont(bitFont);
        bit->setText(QStringLiteral("0"));
        bit->setAccessibleName(tr("бит %1").arg(index));
        // A click leaves the keyboard with the calculator; Tab reaches the
        // bits, and Space flips the one that has it.
        bit->setFocusPolicy(Qt::TabFocus);
        bit->hide();
        // A click, Space or a screen reader's toggle action: the bit flips
        // in the entry (showBits sets the state with the signals blocked).
        connect(bit, &QToolButton::toggled, this, [this, index] {
            // The button has already changed its state by now, but the entry has not; showBits
            // later puts the button in line with the snapshot it is given. While a double's parts
            // are shown no command is sent.
            if (!doubleParts_)
                emit commandRequested(commands::flipBit(index));
        });
        bitButtons_.at(std::size_t(index)) = bit;
    }
    for (std::size_t n = 0; n < bitNumbers_.size(); ++n) {
        QLabel* number = smallLabel(this, "");
        number->setObjectName(QStringLiteral("bitNumber%1").arg(4 * n));
        number->setText(QString::number(4 * n));
        number->hide();
        bitNumbers_.at(n) = number;
    }
    signCaption_ = smallLabel(this, "signCaption");
    signCaption_->setText(tr("знак"));
    exponentCaption_ = smallLabel(this, "exponentCaption");
    exponentCaption_->setText(tr("порядок"));
    exponentValueLabel_ = smallLabel(this, "exponentValueLabel");
    exponentValueLabel_->setAccessibleDescription(tr("значение порядка"));
    fractionCaption_ = smallLabel(this, "fractionCaption");
    fractionCaption_->setText(tr("мантисса"));
    // The parts of a double: the sign's caption on the left of the sign
    // bit, in the margin; the exponent's and its value over the exponent
    // bits, the fraction's over the fraction's first bits.
    const QRect sign = bitPlace(DoubleSignBit, BitCount);
    // Bits 62 to 52 all lie in the first row, so joining the two end places spans the whole
    // exponent: x = 49 to 202, gaps included.
    const QRect exponent = bitPlace(DoubleExponentTop, BitCount).united(bitPlace(DoubleExponentBottom, BitCount));
    // Starts at x = 2 and is 31 wide, which ends it 3 pixels before the sign bit at 36.
    signCaption_->setGeometry(2, sign.top(), sign.left() - 5, sign.height());
    signCaption_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    exponentCaption_->setGeometry(exponent.left(), CaptionTop, 52, CaptionHeight);
    exponentValueLabel_->setGeometry(exponent.left() + 54, CaptionTop, exponent.width() - 54, CaptionHeight);
    fractionCaption_->setGeometry(bitPlace(DoubleExponentBottom - 1, BitCount).left(), CaptionTop, 120, CaptionHeight);
    for (QLabel* caption : {signCaption_, exponentCaption_, exponentValueLabel_, fractionCaption_})
        caption->hide();
}

void BitView::showEntry(const Snapshot& snapshot)
{
    std::array<bool, BitCount> bits{};
    if (snapshot.integer.enabled) {
        const int shown = std::min(int(snapshot.entryBits.size()), BitCount);
        // The snapshot lists the most significant bit first, while the array is indexed by bit
        // number: with 8 bits, entry 0 goes to bit 7 and entry 7 to bit 0.
        for (int i = 0; i < shown; ++i)
            bits.at(std::size_t(shown - 1 - i)) = snapshot.entryBits.at(std::size_t(i));
        markParts(false);
        showBits(shown, bits, true);
        return;
    }
    if (!snapshot.entryDoubleBits) {
        markParts(false);
        showBits(0, bits, false);
        return;
    }
    const DoubleBits& parts = *snapshot.entryDoubleBits;
    bits[DoubleSignBit] = parts.sign;
    // Both lists of a double also start with their most significant bit, so the exponent fills
    // downwards from bit 62 and the fraction from bit 51.
    for (std::size_t i = 0; i < parts.exponentBits.size(); ++i)
        bits.at(std::size_t(DoubleExponentTop) - i) = parts.exponentBits.at(i);
    for (std::size_t i = 0; i < parts.fractionBits.size(); ++i)
        bits.at(std::size_t(DoubleExponentBottom - 1) - i) = parts.fractionBits.at(i);
    markParts(true);
    exponentValueLabel_->setText(QString::number(parts.exponent));
    showBits(BitCount, bits, false);
}

// Brings the buttons and numbers into line with bits, of which the first `shown` count; 0 hides
// them all. The buttons are never created or deleted here, so a change of word size only hides,
// shows and moves them.
void BitView::showBits(int shown, const std::array<bool, BitCount>& bits, bool editable)
{
    for (int index = 0; index < BitCount; ++index) {
        QToolButton* bit = bitButtons_.at(std::size_t(index));
        if (index >= shown) {
            bit->hide();
            continue;
        }
        const bool set = bits.at(std::size_t(index));
        if (bit->isChecked() != set) {
            // Without this, setChecked would emit toggled, and showing a word would send a flip
            // command back for each bit that differs.
            const QSignalBlocker quiet(bit);
            bit->setChecked(set);
        }
        const QString text = set ? QStringLiteral("1") : QStringLiteral("0");
        if (bit->text() != text)
            bit->setText(text);
        // Worked out on every call, since a bit's place depends on how many are shown.
        const QRect place = bitPlace(index, shown);
        if (bit->geometry() != place)
            bit->setGeometry(place);
        bit->setEnabled(editable);
        bit->show();
    }
    for (std::size_t n = 0; n < bitNumbers_.size(); ++n) {
        QLabel* number = bitNumbers_.at(n);
        const int index = int(4 * n);
        // An 8-bit word keeps the numbers 0 and 4; 8 and above are hidden with their bits.
        if (index >= shown) {
            number->hide();
            continue;
        }
        const QRect under = bitPlace(index, shown);
        // Four pixels wider than the bit on each side, so that two digits have room.
        // QRect::bottom() is the last row inside the rectangle, hence the + 1.
        number->setGeometry(under.left() - 4, under.bottom() + 1, under.width() + 8, NumberHeight);
        number->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        number->show();
    }
}

void BitView::markParts(bool doubleParts)
{
    for (QLabel* caption : {signCaption_, exponentCaption_, exponentValueLabel_, fractionCaption_})
        caption->setVisible(doubleParts);
    // doubleParts_ starts as false, so comparing it alone would skip the very first call with
    // false. The property is missing until the buttons have been styled once, which lets that call
    // through; later calls with the same value leave all 64 buttons as they are.
    if (doubleParts == doubleParts_ && bitButtons_.front()->property("partsMarked").isValid())
        return;
    doubleParts_ = doubleParts;
    const QString partNames[] = {tr("знак"), tr("порядок"), tr("мантисса")};
    for (int index = 0; index < BitCount; ++index) {
        QToolButton* bit = bitButtons_.at(std::size_t(index));
        bit->setProperty("partsMarked", doubleParts);
        // Each button starts again from the panel's palette, so going back to the integer mode
        // drops the sign and exponent colours.
        QPalette colours = palette();
        QString description;
        if (doubleParts) {
            const DoublePart part = partOf(index);
            // The enum value is the index here, so partNames must keep the order of DoublePart.
            description = partNames[int(part)];
            if (part == DoublePart::Sign)
                colours.setColor(QPalette::Button, SignFace);
            else if (part == DoublePart::Exponent)
                colours.setColor(QPalette::Button, ExponentFace);
        }
        // Read-only bits read as clearly as the others.
        for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::Button})
            colours.setColor(QPalette::Disabled, role, colours.color(QPalette::Active, role));
        bit->setPalette(colours);
        bit->setAccessibleDescription(description);
    }
}

}  // namespace velkor
