#pragma once
// What the engine needs of the window it reports to.

#include <string>

namespace velkor {

// The trace fields of the main window, by what each one traces.
enum class TraceField {
    // The cell codes the diagnostic commands write.
    CellCodes = 1,
    // The result register's cell codes, written by the same commands.
    ResultCellCodes = 2,
    // The integer part and the fraction of each value written into the entry.
    WrittenParts = 3,
    // The cells of each value written into the entry before trimming; the
    // entry's value once the chain is evaluated.
    WrittenCells = 4,
    // The result of the last evaluation, shown twice.
    Result = 5,
    ResultCopy = 6,
};
inline constexpr int TraceFieldCount = 6;

// A change of the main window's layout: a control group shown or hidden,
// after which the movable controls are placed again. Codes without a name
// (PlaceControls among them) only place the movable controls.
enum class LayoutChange {
    PlaceControls = 0,
    ShowRadixGroup = 1,
    HideRadixGroup = 2,
    ShowScientificGroup = 3,
    HideScientificGroup = 4,
    ShowBitwisePanel = 5,
    HideBitwisePanel = 6,
    ShowMemoryPanel = 7,
    HideMemoryPanel = 8,
    ShowExtraGroup = 9,
    HideExtraGroup = 10,
};

class EngineHost {
public:
    virtual ~EngineHost() = default;

    virtual void setTraceText(TraceField field, const std::string& text) = 0;
    virtual void appendTraceText(TraceField field, const std::string& text) = 0;

    // Wipes the main window and draws the registers as they are.
    virtual void refreshDisplay() = 0;
    virtual void applyLayout(LayoutChange change) = 0;
    // Shows the menu window and gives the keyboard back to the main window.
    virtual void showMenuWindow() = 0;

    // Whether the scientific functions and the radix group are visible.
    virtual bool isScientificGroupShown() const = 0;
    virtual bool isRadixGroupShown() const = 0;
    // The text of the steps-back field of an operator change.
    virtual std::string stepsBackText() const = 0;
    // The user's decimal separator (UTF-8).
    virtual std::string decimalSeparator() const = 0;

    // The decimal text of the last logarithm, shown as a popup menu caption.
    virtual void showLogarithm(const std::string& /*text*/) {}
};

// A host that ignores everything: for benchmarks and plain engine use.
class NullHost : public EngineHost {
public:
    void setTraceText(TraceField, const std::string&) override {}
    void appendTraceText(TraceField, const std::string&) override {}
    void refreshDisplay() override {}
    void applyLayout(LayoutChange) override {}
    void showMenuWindow() override {}
    bool isScientificGroupShown() const override { return false; }
    bool isRadixGroupShown() const override { return false; }
    std::string stepsBackText() const override { return "1"; }
    std::string decimalSeparator() const override { return "."; }
};

}  // namespace velkor
