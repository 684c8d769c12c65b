#pragma once
// An EngineHost that records what the engine asks of the window, and answers
// its questions with values a test sets.

#include <array>
#include <string>
#include <vector>

#include "calculator.h"
#include "digit_register.h"
#include "engine_host.h"

namespace velkor::test {

class RecordingHost : public EngineHost {
public:
    // --- answers
    std::string stepsBack = "1";
    bool scientificShown = false;
    bool radixShown = false;
    std::string separator = ".";

    // --- the calculator whose result register each repaint records
    const Calculator* calculator = nullptr;

    // --- records
    std::array<std::string, 7> trace{};  // fields 1 to 6; index 0 unused
    std::array<int, 7> traceSets{};      // how often each field was replaced
    int refreshCount = 0;
    int menuShown = 0;
    std::vector<int> layoutCodes;  // the numbers of the layout changes asked for
    std::vector<DigitRegister> resultAtRefresh;  // the result register as each repaint found it
    std::vector<std::string> events;             // "refresh", "layout N", "menu", "set N", "append N"

    void setTraceText(TraceField field, const std::string& text) override {
        const int n = static_cast<int>(field);
        trace.at(n) = text;
        ++traceSets.at(n);
        events.push_back("set " + std::to_string(n));
    }
    void appendTraceText(TraceField field, const std::string& text) override {
        const int n = static_cast<int>(field);
        trace.at(n) += text;
        events.push_back("append " + std::to_string(n));
    }
    void refreshDisplay() override {
        ++refreshCount;
        events.push_back("refresh");
        if (calculator != nullptr) resultAtRefresh.push_back(calculator->resultRegister());
    }
    void applyLayout(LayoutChange change) override {
        const int code = static_cast<int>(change);
        layoutCodes.push_back(code);
        events.push_back("layout " + std::to_string(code));
    }
    void showMenuWindow() override {
        ++menuShown;
        events.push_back("menu");
    }
    bool isScientificGroupShown() const override { return scientificShown; }
    bool isRadixGroupShown() const override { return radixShown; }
    std::string stepsBackText() const override { return stepsBack; }
    std::string decimalSeparator() const override { return separator; }

    // How many evaluations have finished their fold (each sets the result trace once).
    int evaluations() const { return traceSets[5]; }

    void clearRecords() {
        trace = {};
        traceSets = {};
        refreshCount = 0;
        menuShown = 0;
        layoutCodes.clear();
        resultAtRefresh.clear();
        events.clear();
    }
};

}  // namespace velkor::test
