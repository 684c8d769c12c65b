#pragma once
// The bit view, the panel "Биты": the entry's bits, most significant first,
// in rows of 32 grouped by four, the number of every fourth bit (0 = the
// least significant) under it. In the integer mode each bit of the word is
// a toggle button ("бит N") whose click or Space flips it in the entry; the
// bits above the word are not shown. Outside the mode the panel shows the
// double's 64 bits read-only, the sign, the exponent and the fraction
// marked, and the exponent's value beside them.

#include <QGroupBox>

#include <array>

#include "engine/command.h"

class QLabel;
class QToolButton;

namespace velkor {

class BitView : public QGroupBox {
    Q_OBJECT
public:
    explicit BitView(QWidget* parent = nullptr);

    static constexpr int BitCount = 64;
    static constexpr int BitsPerRow = 32;
    static constexpr int BitWidth = 13;
    static constexpr int BitHeight = 18;
    // The space between two groups of four bits.
    static constexpr int GroupGap = 5;
    // Where the first row's first bit stands; the captions of a double's
    // parts stand above it, the sign's in the margin on its left.
    static constexpr int RowsLeft = 36;
    static constexpr int CaptionTop = 20;
    static constexpr int FirstRowTop = 36;
    // From one row's top to the next one's: the bit and its number.
    static constexpr int RowStep = 34;
    static constexpr int RowWidth = BitsPerRow * BitWidth + (BitsPerRow / 4 - 1) * GroupGap;
    static constexpr QSize PanelSize{RowsLeft + RowWidth + 8, FirstRowTop + 2 * RowStep + 2};

    // Shows the entry's bits: the word's in the integer mode, else the
    // double's (none when the snapshot has neither).
    void showEntry(const Snapshot& snapshot);

    // Where bit index (0 = least significant) stands when `shown` bits are
    // shown in all (8 to 64).
    static QRect bitPlace(int index, int shown);

signals:
    // A click or Space on a bit of the word: its index in a FlipBit.
    void commandRequested(const velkor::Command& command);

private:
    void showBits(int shown, const std::array<bool, BitCount>& bits, bool editable);
    void markParts(bool doubleParts);

    std::array<QToolButton*, BitCount> bitButtons_{};
    // Under bits 0, 4, 8, ...
    std::array<QLabel*, BitCount / 4> bitNumbers_{};
    QLabel *signCaption_ = nullptr, *exponentCaption_ = nullptr, *exponentValueLabel_ = nullptr,
           *fractionCaption_ = nullptr;
    // Whether the bits show the double's parts (else the word).
    bool doubleParts_ = false;
};

}  // namespace velkor
