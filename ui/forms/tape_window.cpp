/*
 * Shows the tape in a list and lets the user send a result to the calculator, copy or remove a
 * line, clear the tape or save it as text. The lines belong to the TapeModel passed in; the window
 * changes them only through the model, whose signals lead back to showNewest and updateActions.
 * The commands on a line work on the list's current row, which currentRow gives as -1 when there
 * is none. Saving asks savePathQuestion_ for a path and leaves the writing to writeTape.
 */
#include "ui/forms/tape_window.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QResizeEvent>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>

#include <array>
#include <span>
#include <utility>

#include "engine/text_forms.h"
#include "ui/common/decimal_separator.h"
#include "ui/common/error_report.h"
#include "ui/common/window_behaviour.h"
#include "ui/common/window_support.h"
#include "ui/forms/tape_model.h"

namespace {

using Row = velkor::widgets::ControlRow<TapeWindow, QListView, QPushButton>;

// The places at the client size the window starts with; the list follows
// the window's size and the buttons its bottom edge.
constexpr int Margin = 8;
constexpr int ButtonHeight = 26;
constexpr int SaveButtonWidth = 110;
constexpr int ClearButtonWidth = 130;
constexpr int StartWidth = TapeWindow::StartOuterSize.width();
constexpr int StartHeight = TapeWindow::StartOuterSize.height();
// The same sum as in layOutControls, which places the controls again on a resize; the two have to
// be changed together.
constexpr int StartButtonTop = StartHeight - Margin - ButtonHeight;

const char* const WindowTitle = QT_TRANSLATE_NOOP("TapeWindow", "Лента вычислений");

// The texts of the window's boxes.
const char* const ClearQuestion =
    QT_TRANSLATE_NOOP("TapeWindow", "Очистить ленту? Все её строки (%1) будут удалены.");
// %1 is the path and %2 the reason, CannotOpen or CannotWrite, which writeTape hands back already
// translated.
const char* const SaveFailed =
    QT_TRANSLATE_NOOP("TapeWindow", "Ленту не удалось сохранить в файл «%1»: %2. Лента осталась как была.");
const char* const CannotOpen = QT_TRANSLATE_NOOP("TapeWindow", "файл не открывается для записи");
const char* const CannotWrite = QT_TRANSLATE_NOOP("TapeWindow", "файл не удаётся записать целиком");

// For the free functions here, which have no tr(); the context is the one the texts are marked
// with.
QString tapeText(const char* text) { return QCoreApplication::translate("TapeWindow", text); }

// The question savePathQuestion_ starts with, until setSavePathQuestion replaces it. Gives an
// empty path when the user cancels.
QString defaultSavePath(QWidget* parent, const QString& suggested)
{
    return QFileDialog::getSaveFileName(parent, tapeText(QT_TRANSLATE_NOOP("TapeWindow", "Сохранить ленту")), suggested,
                                        tapeText(QT_TRANSLATE_NOOP("TapeWindow", "Текст (*.txt);;Все файлы (*)")));
}

}  // namespace

// The controls, in tab order: the lines first.
struct TapeWindowControls {
    static std::span<const Row> rows()
    {
        static const std::array<Row, 3> controls{{
            {&TapeWindow::lineList_, "lineList",
             {Margin, Margin, StartWidth - 2 * Margin, StartButtonTop - 2 * Margin}},
            {&TapeWindow::saveButton_, "saveButton", {Margin, StartButtonTop, SaveButtonWidth, ButtonHeight},
             QT_TRANSLATE_NOOP("TapeWindow", "Сохранить…")},
            {&TapeWindow::clearButton_, "clearButton",
             {StartWidth - Margin - ClearButtonWidth, StartButtonTop, ClearButtonWidth, ButtonHeight},
             QT_TRANSLATE_NOOP("TapeWindow", "Очистить ленту")},
        }};
        return controls;
    }
};

// Holds the model by reference, so the tape has to outlive the window.
TapeWindow::TapeWindow(TapeModel& tape, QWidget* parent)
    : QWidget(parent), tape_(tape), savePathQuestion_(defaultSavePath)
{
    setWindowFlags(Qt::Window);
    setWindowTitle(tr(WindowTitle));
    setFont(velkor::widgets::pixelFont(QStringLiteral("MS Sans Serif"), 11));
    // Wide enough for both buttons with a margin at either side and between them: 110 + 130 + 3 *
    // 8 = 264. At the least height, 6 * 26 = 156, the list still gets 106.
    setMinimumSize(SaveButtonWidth + ClearButtonWidth + 3 * Margin, 6 * ButtonHeight);
    // Creates the controls that layOutControls uses, so it has to run before the first resize
    // event arrives.
    velkor::widgets::buildControls(this, TapeWindowControls::rows());
    velkor::widgets::keepOuterSize(this, StartOuterSize);
    velkor::widgets::keepInsideScreen(this);
    velkor::widgets::hideWhenClosed(this, [this] { emit closedByUser(); });

    lineList_->setModel(&tape_);
    lineList_->setSelectionMode(QAbstractItemView::SingleSelection);
    lineList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lineList_->setUniformItemSizes(true);
    lineList_->setAccessibleName(tr("строки ленты"));
    lineList_->setAccessibleDescription(
        tr("Enter — результат строки в калькулятор, Ctrl+C — копировать строку, "
           "Ctrl+Shift+C — копировать результат, Delete — удалить строку"));
    saveButton_->setAccessibleName(tr("Сохранить ленту в файл"));
    clearButton_->setAccessibleName(clearButton_->text());

    // The line's commands: keys while the list has the keyboard, and its
    // context menu.
    struct ActionRow {
        // Points at the member that receives the action, so that the loop below can fill the four
        // members updateActions relies on.
        QAction* TapeWindow::*action;
        const char* name;
        const char* text;
        QList<QKeySequence> keys;
        void (TapeWindow::*handler)();
    };
    const ActionRow actions[] = {
        {&TapeWindow::takeResultAction_, "takeResultAction", QT_TR_NOOP("Результат в калькулятор"),
         {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}, &TapeWindow::takeCurrentResult},
        {&TapeWindow::copyLineAction_, "copyLineAction", QT_TR_NOOP("Копировать строку"), {QKeySequence::Copy},
         &TapeWindow::copyCurrentLine},
        {&TapeWindow::copyResultAction_, "copyResultAction", QT_TR_NOOP("Копировать результат"),
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}, &TapeWindow::copyCurrentResult},
        {&TapeWindow::removeLineAction_, "removeLineAction", QT_TR_NOOP("Удалить строку"), {QKeySequence::Delete},
         &TapeWindow::removeCurrentLine},
    };
    for (const ActionRow& row : actions) {
        auto* action = new QAction(tr(row.text), lineList_);
        action->setObjectName(QString::fromLatin1(row.name));
        action->setShortcuts(row.keys);
        // The keys work only while the list itself has the focus, so Delete or Enter pressed on a
        // button does not reach a line.
        action->setShortcutContext(Qt::WidgetShortcut);
        // The handler is copied into the lambda, because the table of rows is gone once the
        // constructor returns.
        connect(action, &QAction::triggered, this,
                velkor::guardedSlot([this, handler = row.handler] { (this->*handler)(); }));
        // Adding the action to the list both makes its keys work there and puts it into the
        // context menu.
        lineList_->addAction(action);
        this->*row.action = action;
    }
    lineList_->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The press that starts a double click has already made the line current, so the index in the
    // signal is not needed.
    connect(lineList_, &QAbstractItemView::doubleClicked, this, velkor::guardedSlot([this] { takeCurrentResult(); }));

    velkor::widgets::connectClicks<TapeWindow>(this, {
        {saveButton_, &TapeWindow::saveTape},
        {clearButton_, &TapeWindow::clearTape},
    });

    // A new line shows at the bottom and becomes the current one.
    connect(&tape_, &QAbstractItemModel::rowsInserted, this, velkor::guardedSlot([this] { showNewest(); }));
    // Connected after setModel(), so the list has handled the reset first; in the other order its
    // own reset would drop the current line chosen by showNewest.
    connect(&tape_, &QAbstractItemModel::modelReset, this, velkor::guardedSlot([this] { showNewest(); }));
    connect(&tape_, &TapeModel::changed, this, velkor::guardedSlot([this] { updateActions(); }));
    // setModel() gives the list a new selection model, so this connection has to be made after it,
    // and made again if the model is ever replaced.
    connect(lineList_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            velkor::guardedSlot([this] { updateActions(); }));
    // The tape may already hold lines, for which no signal will come; with an empty tape this
    // disables the commands.
    showNewest();
}

// Tries the left of the main window, then below, then above, and otherwise the left edge of the
// area, where it may cover the main window. With an area of 1920 by 1040 at 0,0, a main window of
// 400 by 300 at 300,100 and an outer size of 320 by 400, left is -20 and fails; below is 400 and
// 400 + 400 fits in 1040, so the result is 300,400.
QPoint TapeWindow::placeBeside(const QRect& mainOuter, QSize outer, const QRect& area)
{
    const int left = mainOuter.left() - outer.width();
    if (left >= area.left())
        return {left, mainOuter.top()};
    // Computed from top and height because QRect::bottom() is one less than their sum. Touching
    // the edge exactly still counts as fitting.
    const int areaBottom = area.top() + area.height();
    const int below = mainOuter.top() + mainOuter.height();
    if (below + outer.height() <= areaBottom)
        return {mainOuter.left(), below};
    const int above = mainOuter.top() - outer.height();
    if (above >= area.top())
        return {mainOuter.left(), above};
    return {area.left(), mainOuter.top()};
}

void TapeWindow::placeBesideMainWindow(const QRect& mainOuter)
{
    const QScreen* screen = velkor::widgets::screenAround(mainOuter, this);
    if (!screen)
        return;
    // The size with the frame is needed, as move() places the frame's corner; availableGeometry()
    // leaves out the space taken by taskbars.
    move(placeBeside(mainOuter, frameGeometry().size(), screen->availableGeometry()));
}

void TapeWindow::setSavePathQuestion(SavePathQuestion question)
{
    savePathQuestion_ = std::move(question);
}

int TapeWindow::currentRow() const
{
    const QModelIndex current = lineList_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TapeWindow::showNewest()
{
    const int rows = tape_.rowCount();
    if (rows > 0) {
        const QModelIndex newest = tape_.index(rows - 1);
        lineList_->setCurrentIndex(newest);
        lineList_->scrollTo(newest, QAbstractItemView::PositionAtBottom);
    }
    // Needed on an empty tape too, where no current line is set and the buttons have to go grey.
    updateActions();
}

void TapeWindow::updateActions()
{
    const bool line = currentRow() >= 0;
    for (QAction* action : {takeResultAction_, copyLineAction_, copyResultAction_, removeLineAction_})
        action->setEnabled(line);
    const bool any = tape_.rowCount() > 0;
    saveButton_->setEnabled(any);
    clearButton_->setEnabled(any);
}

void TapeWindow::takeCurrentResult()
{
    const int row = currentRow();
    // A double click calls this directly, without the action, so a disabled action alone would not
    // keep out a missing row.
    if (row < 0)
        return;
    const velkor::TapeLine& line = tape_.lines()[row];
    emit resultChosen(line.result, line.base);
}

void TapeWindow::copyCurrentLine()
{
    const int row = currentRow();
    if (row >= 0)
        QGuiApplication::clipboard()->setText(tape_.lines()[row].text, QClipboard::Clipboard);
}

// As everywhere in the calculator, the clipboard carries a number as decimal
// text, whatever base it was computed in.
void TapeWindow::copyCurrentResult()
{
    const int row = currentRow();
    if (row < 0)
        return;
    // For the line "ff + 1 = 100 (16)" the clipboard gets 256, not 100.
    const std::string text = velkor::decimalText(tape_.lines()[row].result, velkor::localeDecimalSeparator());
    QGuiApplication::clipboard()->setText(QString::fromStdString(text), QClipboard::Clipboard);
}

// The line after the removed one becomes the current one (the one before it
// at the bottom).
void TapeWindow::removeCurrentLine()
{
    const int row = currentRow();
    if (row < 0)
        return;
    tape_.removeLine(row);
    const int rows = tape_.rowCount();
    // Of five lines, removing row 2 makes the new row 2 current; removing row 4 leaves four, and
    // min(4, 3) picks row 3.
    if (rows > 0)
        lineList_->setCurrentIndex(tape_.index(std::min(row, rows - 1)));
    // The model's changed signal came during removeLine, before the current line was set above, so
    // the state is worked out again.
    updateActions();
}

void TapeWindow::clearTape()
{
    if (tape_.rowCount() == 0)
        return;
    // The question names the number of lines to be lost. The reset that clear() causes then
    // updates the commands through the model's signals.
    if (velkor::widgets::confirmedByUser(this, tr(WindowTitle), tr(ClearQuestion).arg(tape_.rowCount()),
                                         tr("Очистить"), tr("Отмена"), QStringLiteral("clearQuestionBox")))
        tape_.clear();
}

void TapeWindow::saveTape()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Some systems report no documents folder; the home folder is then suggested.
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString path = savePathQuestion_(this, QDir(folder).filePath(tr("Лента вычислений.txt")));
    // An empty path means the user cancelled, which is no failure and brings no message.
    if (path.isEmpty())
        return;
    QString why;
    if (writeTape(path, why))
        return;
    QMessageBox box(QMessageBox::Warning, tr(WindowTitle),
                    tr(SaveFailed).arg(QDir::toNativeSeparators(path), why), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("saveFailedBox"));
    velkor::widgets::guardModalBoxOf(&box, this);
    box.exec();
}

// Written whole or not at all: a file that was there stays as it was when
// the new text cannot be written.
bool TapeWindow::writeTape(const QString& path, QString& why) const
{
    // QSaveFile writes to a temporary file and puts it in place of the old one only in commit().
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        why = tr(CannotOpen);
        return false;
    }
    // Encoded first, so that the sizes compared below are both in bytes: a Cyrillic letter or "×"
    // takes two bytes in UTF-8, and the length of the QString would not match.
    const QByteArray text = tape_.plainText().toUtf8();
    // After a short write commit() is not called. A write may also fail only when the buffer is
    // flushed, so the result of commit() has to be checked as well.
    if (file.write(text) != text.size() || !file.commit()) {
        file.cancelWriting();
        why = tr(CannotWrite);
        return false;
    }
    return true;
}

void TapeWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOutControls();
}

void TapeWindow::layOutControls()
{
    // The buttons keep their size and follow the bottom edge; the list takes the rest. At a height
    // of 400 the buttons start at 366 and the list, 350 high from 8, ends at 358, a margin above
    // them.
    const int buttonTop = height() - Margin - ButtonHeight;
    lineList_->setGeometry(Margin, Margin, width() - 2 * Margin, buttonTop - 2 * Margin);
    saveButton_->move(Margin, buttonTop);
    clearButton_->move(width() - Margin - ClearButtonWidth, buttonTop);
}
