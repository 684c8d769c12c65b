#include "ui/main/chain_editor_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "engine/text_forms.h"
#include "ui/common/error_report.h"

namespace velkor {
namespace {

// chainEditHintField starts with the first hint broken into three lines.
const char* const ChainEditIntroText =
    QT_TRANSLATE_NOOP("MainWindow", "Жмите \"Изменить дейс\nтвие\", чтобы изменить з\nнак в памяти.");

}  // namespace

void ChainEditorPanel::createControls()
{
    using Row = widgets::ControlRow<ChainEditorPanel, QPushButton, QLineEdit, QLabel, QPlainTextEdit>;
#define CONTROL(name) &ChainEditorPanel::name##_, #name
    using enum ControlGroup;
    static const Row table[] = {
        {CONTROL(changeOperationButton), {696, 192, 137, 25}, QT_TRANSLATE_NOOP("MainWindow", "Изменить действие"), 0, FixedPlace, ChainEditGroup},
        {CONTROL(stepsBackField), {696, 216, 57, 21}, "1", 0, FixedPlace, ChainEditGroup},
        {CONTROL(stepsBackLabel), {760, 224, 0, 0}, QT_TRANSLATE_NOOP("MainWindow", "Шагов назад"), 0, FixedPlace | widgets::OwnSize, ChainEditGroup},
        {CONTROL(chainEditHintField), {696, 240, 137, 49}, ChainEditIntroText, 0, FixedPlace, ChainEditGroup},
        {CONTROL(showChainButton), {696, 288, 137, 25}, QT_TRANSLATE_NOOP("MainWindow", "Показать память"), 0, FixedPlace, ChainEditGroup},
        {CONTROL(chainListing), {696, 312, 137, 57}, "", 16, FixedPlace, ChainEditGroup},
        // the clipboard's go-between, never shown
        {CONTROL(clipboardBuffer), {688, 320, 17, 21}, "", 0, FixedPlace, None},
    };
#undef CONTROL
    buildTable(this, std::span<const Row>(table));
    for (QPlainTextEdit* memo : {chainEditHintField_, chainListing_}) {
        // Neither memo takes input, yet both read as clearly as any field;
        // they show no scroll bars and never take the keyboard from the
        // calculator.
        memo->setReadOnly(true);
        memo->setFocusPolicy(Qt::NoFocus);
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        memo->setUndoRedoEnabled(false);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    // The hint's lines wrap at the memo's width.
    widgets::fitText(chainEditHintField_);
    widgets::onClick(changeOperationButton_, [this] { changeOperation(); });
    widgets::onClick(showChainButton_, [this] { showChain(); });
    // The starting text gives way to the hint once the loop runs.
    QMetaObject::invokeMethod(
        this, [this] { guarded([this] { showHint(); }); }, Qt::QueuedConnection);
}

int ChainEditorPanel::stepsBack() const
{
    return stepsBackField_ ? parseInteger(stepsBackField_->text().toStdString()).value_or(0) : 0;
}

// The next click on an operator key of the keypad replaces an operator.
void ChainEditorPanel::changeOperation()
{
    run(commands::plain(Action::RequestOperatorChange));
    showHint();
}

void ChainEditorPanel::showChain()
{
    const QString listing = QString::fromStdString(run(commands::plain(Action::ListChain)).answer);
    chainListing_->setPlainText(listing);
}

void ChainEditorPanel::showHint()
{
    if (!chainEditHintField_)
        return;
    const int hint = snapshot().operatorChangePending ? 1 : 0;
    if (hint == shownHint_)
        return;
    shownHint_ = hint;
    chainEditHintField_->setPlainText(hint == 1 ? chainEditPendingHint() : chainEditHint());
    widgets::fitText(chainEditHintField_);
}

}  // namespace velkor
