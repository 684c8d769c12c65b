/*
 * Lays out the integer mode's controls from a fixed table and turns what the user does with them
 * into commands sent out through commandRequested. State comes back through showState, which sets
 * the boxes and the word size with their signals blocked, so that showing a state does not ask for
 * a command in turn. The table has to be built first in the constructor, because the steps after
 * it use the member pointers that the table fills.
 */
#include "ui/main/integer_mode_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <span>
#include <utility>

#include "ui/common/window_support.h"

namespace velkor {

using IntegerModePanelRow =
    widgets::ControlRow<IntegerModePanel, QCheckBox, QLabel, QRadioButton, QPushButton>;

// The controls, in tab order, at their places in the panel.
struct IntegerModePanelControls {
    static std::span<const IntegerModePanelRow> rows()
    {
        using P = IntegerModePanel;
        // The static table lives until the program ends, so the returned span stays valid. The
        // places must fit PanelSize: the lowest button ends at 171 + 25 = 196 of 197 pixels, the
        // right column at 77 + 76 = 153 of 153.
        static const IntegerModePanelRow table[] = {
            {&P::integerModeBox_, "integerModeBox", {0, 0, 153, 17}, QT_TRANSLATE_NOOP("velkor::IntegerModePanel", "Целые числа"), 0, widgets::OwnSize},
            {&P::wordSizeCaption_, "wordSizeCaption", {0, 21, 153, 15}, QT_TRANSLATE_NOOP("velkor::IntegerModePanel", "Размер слова")},
            {&P::word8Button_, "word8Button", {0, 38, 72, 17}, QT_TRANSLATE_NOOP("velkor::IntegerModePanel", "8 бит"), 0, widgets::OwnSize},
            {&P::word16Button_, "word16Button", {76, 38, 77, 17}, QT_TRANSLATE_NOOP("velkor::IntegerModePanel", "16 бит"), 0, widgets::OwnSize},
            {&P::word32Button_, "word32Button", {0, 59, 72, 17}, QT_TRANSLATE_NOOP("velkor::IntegerModePanel", "32 бит"), 0, widgets::OwnSize},
            {&P::word64Button_, "word64Button", {76, 59, 77, 17}, QT_TRANSLATE_NOOP("velkor::IntegerModePanel", "64 бит"), 0, widgets::OwnSize},
            {&P::unsignedBox_, "unsignedBox", {0, 81, 153, 17}, QT_TRANSLATE_NOOP("velkor::IntegerModePanel", "Без знака"), 0, widgets::OwnSize},
            {&P::overflowLabel_, "overflowLabel", {0, 103, 153, 15}, ""},
            {&P::shiftRightButton_, "shiftRightButton", {0, 121, 76, 25}, ">>"},
            {&P::logicalShiftRightButton_, "logicalShiftRightButton", {77, 121, 76, 25}, ">>>"},
            {&P::rotateLeftButton_, "rotateLeftButton", {0, 146, 76, 25}, QT_TRANSLATE_NOOP("velkor::IntegerModePanel", "цикл. <")},
            {&P::rotateRightButton_, "rotateRightButton", {77, 146, 76, 25}, QT_TRANSLATE_NOOP("velkor::IntegerModePanel", "цикл. >")},
            {&P::byteSwapButton_, "byteSwapButton", {0, 171, 153, 25}, QT_TRANSLATE_NOOP("velkor::IntegerModePanel", "Переставить байты")},
        };
        return table;
    }
};

IntegerModePanel::IntegerModePanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("integerModePanel"));
    resize(PanelSize);
    widgets::buildControls(this, IntegerModePanelControls::rows());

    overflowLabel_->setAccessibleDescription(tr("переполнение"));
    // The label's own palette is copied and only its text colour replaced, so the other colours
    // stay as they were.
    QPalette alarm = overflowLabel_->palette();
    alarm.setColor(QPalette::WindowText, QColor(190, 0, 0));
    overflowLabel_->setPalette(alarm);

    // What a screen reader says of the operator buttons, whose captions are
    // signs.
    const std::pair<QPushButton*, const char*> spoken[] = {
        {shiftRightButton_, QT_TR_NOOP("сдвиг вправо")},
        {logicalShiftRightButton_, QT_TR_NOOP("логический сдвиг вправо")},
        {rotateLeftButton_, QT_TR_NOOP("циклический сдвиг влево")},
        {rotateRightButton_, QT_TR_NOOP("циклический сдвиг вправо")},
    };
    // QT_TR_NOOP only marks the texts for translation; tr looks them up here.
    for (const auto& [button, name] : spoken) {
        button->setAccessibleName(tr(name));
        button->setToolTip(tr(name));
    }

    // A click leaves the keyboard with the calculator; Tab still reaches the
    // controls.
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        button->setFocusPolicy(Qt::TabFocus);

    wordSizes_ = new QButtonGroup(this);
    // Each button's id is its WordSize as a number. idToggled hands it back as bits and showState
    // looks a button up by bitCount(), so the enum's values have to equal the bit counts.
    for (auto [button, size] : {std::pair{word8Button_, WordSize::Bits8}, std::pair{word16Button_, WordSize::Bits16},
                                std::pair{word32Button_, WordSize::Bits32}, std::pair{word64Button_, WordSize::Bits64}})
        wordSizes_->addButton(button, int(size));
    // Checked before the signals are connected, so the initial choice sends no command.
    word64Button_->setChecked(true);

    // Only what the user does asks for a command: showState blocks the
    // signals while it sets the controls.
    // (A screen reader's toggle action toggles a box without a click.)
    connect(integerModeBox_, &QCheckBox::toggled, this, [this](bool on) { request(commands::setIntegerMode(on)); });
    connect(unsignedBox_, &QCheckBox::toggled, this, [this](bool on) { request(commands::setUnsigned(on)); });
    // A change of size toggles two buttons, the old one off and the new one on. Only the one
    // switched on asks, so going from 64 to 8 sends one command, for 8.
    connect(wordSizes_, &QButtonGroup::idToggled, this, [this](int bits, bool checked) {
        if (checked)
            request(commands::setWordSize(WordSize(bits)));
    });
    const std::pair<QPushButton*, Action> operators[] = {
        {shiftRightButton_, Action::ShiftRight},   {logicalShiftRightButton_, Action::LogicalShiftRight},
        {rotateLeftButton_, Action::RotateLeft},   {rotateRightButton_, Action::RotateRight},
        {byteSwapButton_, Action::ByteSwap},
    };
    for (const auto& [button, action] : operators) {
        // The lambda keeps its own copy of the command, since the table is gone by the time of a
        // click.
        const Command command = commands::plain(action);
        connect(button, &QPushButton::clicked, this, [this, command] { request(command); });
    }
}

void IntegerModePanel::showState(const IntegerModeState& state)
{
    // The blockers last until the function returns. Blocking the group silences idToggled, the
    // signal the word sizes are listened to by.
    const QSignalBlocker boxQuiet(integerModeBox_);
    const QSignalBlocker unsignedQuiet(unsignedBox_);
    const QSignalBlocker sizesQuiet(wordSizes_);
    integerModeBox_->setChecked(state.enabled);
    // The box stands for unsigned, the opposite of what the format reports, hence the negation.
    unsignedBox_->setChecked(!state.format.isSigned());
    // The lookup gives null for a bit count that has no button, and the selection then stays as it
    // is. Otherwise the exclusive group unchecks the previous button by itself.
    if (QAbstractButton* size = wordSizes_->button(state.format.bitCount()); size && !size->isChecked()) {
        const QSignalBlocker sizeQuiet(size);
        size->setChecked(true);
    }
    // Read before setText replaces it, because the announcement is handed the earlier text.
    const QString before = overflowLabel_->text();
    overflowLabel_->setText(state.overflow ? tr("переполнение") : QString());
    widgets::announceTextChange(overflowLabel_, before);
}

// The box itself is left alone here and follows when showState brings the new state. A click on
// the box goes the other way round: the box flips first, and its toggled signal sends the request.
void IntegerModePanel::toggleIntegerMode() { request(commands::setIntegerMode(!integerModeBox_->isChecked())); }

}  // namespace velkor
