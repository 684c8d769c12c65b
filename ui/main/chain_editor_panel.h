#pragma once
// The chain editor: "Изменить действие" with the steps back and the hint,
// and "Показать память" with the listing of the pending operations. It
// stands at a fixed place, right of the other groups.

#include "ui/main/function_panel.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velkor {

class ChainEditorPanel : public FunctionPanel {
    Q_OBJECT
public:
    explicit ChainEditorPanel(const PanelHost& host) : FunctionPanel(host, ControlGroup::ChainEditGroup) {}

    // The operators back from the last that the next operator key replaces.
    int stepsBack() const;
    // chainEditHintField shows the hint that fits the requested operator
    // change; run whenever the request comes or goes.
    void showHint();

protected:
    void createControls() override;

private:
    void changeOperation();
    // Shows the pending operations, one a line, and the result in place of
    // the listing shown before.
    void showChain();

    QPushButton *changeOperationButton_ = nullptr, *showChainButton_ = nullptr;
    QLineEdit* stepsBackField_ = nullptr;
    QLabel* stepsBackLabel_ = nullptr;
    QPlainTextEdit *chainEditHintField_ = nullptr, *chainListing_ = nullptr;
    // The clipboard's go-between, never shown.
    QLineEdit* clipboardBuffer_ = nullptr;
    // Which hint chainEditHintField shows: -1 the text it starts with, 0 the
    // first hint, 1 the one that asks for an operation key.
    int shownHint_ = -1;
};

}  // namespace velkor
