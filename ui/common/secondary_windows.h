#pragma once
// How a window reaches the other windows of the program. The main window
// asks for the menu window and the radix dialog, the menu window for the
// windows it opens, the graph window for its field. Each answer is the
// window, or none where the program has no such window (a window built on
// its own, as the tests and the benchmarks do) or has not made it yet.

class AboutBox;
class FractionCalculator;
class GraphField;
class GraphWindow;
class MenuWindow;
class RadixDialog;
class TriangleWindow;

namespace velkor {

class SecondaryWindows {
public:
    // The secondary windows are created with the first of these questions,
    // when they do not exist yet.
    virtual MenuWindow* menuWindow() = 0;
    virtual RadixDialog* radixDialog() = 0;
    virtual AboutBox* aboutBox() = 0;
    virtual FractionCalculator* fractionCalculator() = 0;
    virtual GraphWindow* graphWindow() = 0;
    virtual GraphField* graphField() = 0;
    virtual TriangleWindow* triangleWindow() = 0;

protected:
    ~SecondaryWindows() = default;
};

}  // namespace velkor
