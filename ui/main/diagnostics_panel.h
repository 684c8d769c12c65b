#pragma once
// The diagnostic controls below the keypad: six trace fields that show the
// calculator's cells and results, the buttons that write into them and the
// button that clears them. The fields keep what is written into them also
// before they are built.

#include <QString>

#include <array>

#include "ui/main/function_panel.h"

class QLineEdit;
class QPushButton;
class QToolButton;

namespace velkor {

class DiagnosticsPanel : public FunctionPanel {
    Q_OBJECT
public:
    explicit DiagnosticsPanel(const PanelHost& host) : FunctionPanel(host, ControlGroup::DiagnosticControls) {}

    // The longest text a trace field keeps; older text is dropped first.
    static constexpr int TraceFieldLimit = 4096;

    // Writes into a trace field; before the field is built, into the text
    // it starts with.
    void write(Trace field, const TraceWrite& write);
    QString text(Trace field) const;
    // What registersTraceButton and clearTracesButton do; one notch of the
    // wheel down or up does it too.
    void traceRegisters();
    void clearTraces();

protected:
    void createControls() override;

private:
    void traceCellCodes();
    void traceDecimal();
    QLineEdit* field(Trace trace) const;

    QLineEdit *entryRegisterTrace_ = nullptr, *resultRegisterTrace_ = nullptr, *entryValuesTrace_ = nullptr,
              *entryCellsTrace_ = nullptr, *resultTrace_ = nullptr, *resultCopyTrace_ = nullptr;
    QPushButton *cellCodesTraceButton_ = nullptr, *decimalTraceButton_ = nullptr, *registersTraceButton_ = nullptr;
    QToolButton* clearTracesButton_ = nullptr;
    // The texts until the fields are built.
    std::array<QString, TraceCount> texts_;
};

}  // namespace velkor
