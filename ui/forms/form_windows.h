#pragma once
// How the secondary windows reach one another: the menu window the windows
// it opens, the graph window its field. Each answer is the window, or none
// where the program has no such window or has not made it yet.

class AboutBox;
class FractionCalculator;
class GraphField;
class GraphWindow;
class TriangleWindow;

namespace velkor {

class FormWindows {
public:
    // The windows are created with the first of these questions, when they
    // do not exist yet.
    virtual AboutBox* aboutBox() = 0;
    virtual FractionCalculator* fractionCalculator() = 0;
    virtual GraphWindow* graphWindow() = 0;
    virtual GraphField* graphField() = 0;
    virtual TriangleWindow* triangleWindow() = 0;

protected:
    ~FormWindows() = default;
};

}  // namespace velkor
