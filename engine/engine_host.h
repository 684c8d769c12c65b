#pragma once
// What the engine needs of the window it reports to.

#include <string>

namespace velkor {

class EngineHost {
public:
    virtual ~EngineHost() = default;

    // The trace fields Edit1 to Edit6 (field 1 to 6).
    virtual void SetTraceText(int field, const std::string& text) = 0;
    virtual void AppendTraceText(int field, const std::string& text) = 0;

    // Wipes the main window and draws the registers.
    virtual void RefreshDisplay() = 0;
    // Shows or hides one control group and re-places the movable controls.
    virtual void ApplyLayout(int code) = 0;
    // Shows the menu window and gives the keyboard back to the main window.
    virtual void ShowMenuWindow() = 0;

    // Whether Button3 (the scientific group) and SpeedButton2 (the radix
    // group) are visible.
    virtual bool IsScientificGroupShown() const = 0;
    virtual bool IsRadixGroupShown() const = 0;
    // The text of Edit8, the steps back of an operator change.
    virtual std::string StepsBackText() const = 0;
    // The user's decimal separator (UTF-8).
    virtual std::string DecimalSeparator() const = 0;

    // The decimal text of the last logarithm, shown as a popup menu caption.
    virtual void ShowLogarithm(const std::string& /*text*/) {}
};

// A host that ignores everything: for benchmarks and plain engine use.
class NullHost : public EngineHost {
public:
    void SetTraceText(int, const std::string&) override {}
    void AppendTraceText(int, const std::string&) override {}
    void RefreshDisplay() override {}
    void ApplyLayout(int) override {}
    void ShowMenuWindow() override {}
    bool IsScientificGroupShown() const override { return false; }
    bool IsRadixGroupShown() const override { return false; }
    std::string StepsBackText() const override { return "1"; }
    std::string DecimalSeparator() const override { return "."; }
};

}  // namespace velkor
