#pragma once
// The base strip under the register rows: the entry in radix 16, 10, 8 and
// 2 at once, each a label whose text is the digits only (a screen reader
// hears which radix from its description) beside a caption; a click on one
// switches the calculator to that radix. Its lines show while the entry is
// an integer that the strip can write (always in the integer mode).

#include <QWidget>

#include <array>

#include "engine/command.h"

class QLabel;

namespace velkor {

class BaseStrip : public QWidget {
    Q_OBJECT
public:
    explicit BaseStrip(QWidget* parent = nullptr);

    static constexpr int LineHeight = 15;
    static constexpr int CaptionWidth = 30;
    static constexpr QSize StripSize{CaptionWidth + 460, 4 * LineHeight};

    // The radixes of the lines, top to bottom.
    static constexpr std::array<int, 4> Radixes{16, 10, 8, 2};

    // Shows the entry's four texts, or leaves the strip empty when the
    // snapshot has none (a fraction, or a number beyond a 64-bit word).
    void showEntry(const Snapshot& snapshot);
    // Whether the lines show (the strip itself shows and hides with the
    // window's panels).
    bool showsEntry() const;

signals:
    // A click on a line: the radix it shows (in the integer mode a change of
    // radix, else a conversion of the entry into it).
    void commandRequested(const velkor::Command& command);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QLabel*, 4> captions_{};
    std::array<QLabel*, 4> digits_{};
    bool integerMode_ = false;
};

}  // namespace velkor
