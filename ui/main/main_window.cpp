#include "ui/main/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

#include "ui/common/error_report.h"
#include "ui/common/secondary_windows.h"
#include "ui/common/window_support.h"
#include "ui/forms/menu_window.h"
#include "ui/main/letter_digit_button.h"
#include "ui/main/main_window_accessible.h"
#include "ui/main/register_display.h"
#include "ui/common/decimal_separator.h"

using velkor::Guarded;
using velkor::GuardedSlot;

namespace {

constexpr int OuterWidth = 407;
constexpr int OuterHeight = 343;
// The window's background, and the background of the skin bitmaps.
const QColor ButtonFace = QColor::fromRgb(velkor::WindowBackground);
constexpr int EnterKeyCode = 13;
// The keys that Delete and Escape stand for: CE and "Сброс".
constexpr int ClearEntryKey = 21;
constexpr int ClearAllKey = 11;
// The keys without a typed character of their own.
constexpr int FunctionPanelsKey = 19;
constexpr int RadixGroupKey = 20;
constexpr int FocusSignWidth = 2;

QIcon WindowIcon()
{
    const QString file = velkor::AssetPath("icons/velkor-calc.png");
    if (QFileInfo::exists(file)) {
        QIcon icon(file);
        if (!icon.isNull())
            return icon;
    }
    // Installed, the icon lies in the icon theme.
    return QIcon::fromTheme(QStringLiteral("velkor-calc"), QIcon(velkor::LetterDigitPicture(QLatin1Char('v'), false)));
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : MainWindow(nullptr, velkor::MainWindowBuild::Complete, parent) {}

MainWindow::MainWindow(velkor::SecondaryWindows* windows, velkor::MainWindowBuild build, QWidget* parent)
    : QWidget(parent), windows_(windows), canvas_(ButtonFace)
{
    velkor::InstallMainWindowAccessibility();
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QString::fromUtf8("Velkor-калькулятор. Версия 2.0 и выше."));
    // The family of the other windows, of about the Windows widths, so that
    // the captions fit their buttons.
    setFont(velkor::widgets::PixelFont(QStringLiteral("MS Sans Serif"), 11));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ButtonFace);
    setPalette(colours);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);

    engine_ = std::make_unique<velkor::Calculator>(*this);

    skinRedrawTimer = new QTimer(this);
    skinRedrawTimer->setObjectName(QStringLiteral("skinRedrawTimer"));
    skinRedrawTimer->setInterval(50);
    skinRedrawTimer->setSingleShot(true);
    connect(skinRedrawTimer, &QTimer::timeout, this, GuardedSlot([this] { redrawKeypad(); }));
    // Editors write a file in several steps: draw it when they are done.
    velkor::Skins().OnChange(this, [this] { skinRedrawTimer->start(); });
    // The shortcuts are there for the first key.
    CreateKeyShortcuts();

    // The outer size, frame included, stays 407 x 343 when the frame's
    // margins become known.
    velkor::widgets::KeepOuterSize(this, QSize(OuterWidth, OuterHeight));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect outer(QPoint(0, 0), QSize(OuterWidth, OuterHeight));
        outer.moveCenter(screen->availableGeometry().center());
        move(outer.topLeft());
    }
    canvas_.Resize(size(), devicePixelRatioF());

    if (build == velkor::MainWindowBuild::Complete) {
        ShowWindowIcon();
        CompleteBuild();
    }
    Guarded([this] { FormCreate(); });
}

void MainWindow::CompleteBuild()
{
    if (complete_)
        return;
    complete_ = true;
    velkor::CreateMainControls(*this);
    velkor::NameMainControls(*this);
    CreatePopupMenu();
    ConnectHandlers();
    ConnectExtendedFunctions();
    ShowWindowIcon();
    // Controls built after the window was widened take their groups from
    // its width.
    if (isVisible())
        Guarded([this] { FormResize(); });
    // chainEditHintField's starting text gives way to the hint once the loop runs.
    QMetaObject::invokeMethod(
        this, [this] { Guarded([this] { ShowChainEditHint(); }); }, Qt::QueuedConnection);
}

void MainWindow::ShowWindowIcon()
{
    if (std::exchange(iconShown_, true))
        return;
    setWindowIcon(WindowIcon());
}

MainWindow::~MainWindow() = default;

void MainWindow::CreatePopupMenu()
{
    popupMenu = new QMenu(this);
    popupMenu->setObjectName(QStringLiteral("popupMenu"));
    auto item = [](QMenu* menu, const char* name, const char* caption) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    evaluateAction = item(popupMenu, "evaluateAction", "Пподсчет");
    QMenu* modes = new QMenu(QString::fromUtf8("Режим"), popupMenu);
    displayModeMenu = popupMenu->addMenu(modes);
    displayModeMenu->setObjectName(QStringLiteral("displayModeMenu"));
    oneRowAction = item(modes, "oneRowAction", "1");
    twoRowsAction = item(modes, "twoRowsAction", "2");
    threeRowsAction = item(modes, "threeRowsAction", "3");
    clearEntryAction = item(popupMenu, "clearEntryAction", "очист");
    hideDiagnosticsAction = item(popupMenu, "hideDiagnosticsAction", "Спрятать");
    showDiagnosticsAction = item(popupMenu, "showDiagnosticsAction", "Показать");
    exitAction = item(popupMenu, "exitAction", "Выход");
    logarithmAction = item(popupMenu, "logarithmAction", "1");
}

void MainWindow::ConnectHandlers()
{
    for (int i = 0; i < int(letterDigitButtons.size()); ++i)
        connect(letterDigitButtons[i], &QAbstractButton::clicked, this, GuardedSlot([this, i] { LetterDigitClick(i); }));
    connect(evaluateAction, &QAction::triggered, this, GuardedSlot([this] { evaluateChain(); }));
    connect(oneRowAction, &QAction::triggered, this, GuardedSlot([this] { showOneRow(); }));
    connect(twoRowsAction, &QAction::triggered, this, GuardedSlot([this] { showTwoRows(); }));
    connect(threeRowsAction, &QAction::triggered, this, GuardedSlot([this] { showThreeRows(); }));
    connect(clearEntryAction, &QAction::triggered, this, GuardedSlot([this] { clearEntry(); }));
    connect(hideDiagnosticsAction, &QAction::triggered, this, GuardedSlot([this] { hideDiagnostics(); }));
    connect(showDiagnosticsAction, &QAction::triggered, this, GuardedSlot([this] { showDiagnostics(); }));
    connect(exitAction, &QAction::triggered, this, GuardedSlot([this] { exitProgram(); }));
    // logarithmAction only shows a value; choosing it does nothing.
}

void MainWindow::CreateKeyShortcuts()
{
    // F2 and F3 press "Функции" and "Основание", the keys no typed
    // character reaches, wherever the keyboard is in this window.
    struct Shortcut {
        const char* name;
        Qt::Key key;
        int keypadKey;
    };
    for (const Shortcut& row : {Shortcut{"functionPanelsShortcut", Qt::Key_F2, FunctionPanelsKey},
                                Shortcut{"radixGroupShortcut", Qt::Key_F3, RadixGroupKey}}) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(row.name));
        action->setShortcut(QKeySequence(row.key));
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, GuardedSlot([this, key = row.keypadKey] { PressKey(key); }));
    }
}

const std::vector<QWidget*>& MainWindow::GroupMembers(velkor::ControlGroup group) const
{
    return groups_[std::size_t(group)];
}

// ---------------------------------------------------------------- skin

// The pictures come at the screen's device pixel ratio, so that a screen of
// ratio 2 shows the finer twins where the skin has them.
void MainWindow::LoadKeySkin(int slot)
{
    Image1.Picture = velkor::Skins().Load(velkor::KeySkinNames.at(slot), devicePixelRatioF());
}

void MainWindow::LoadGlyph(int slot)
{
    Image2.Picture = velkor::Skins().Load(velkor::GlyphNames.at(slot), devicePixelRatioF());
}

void MainWindow::LoadOperatorGlyph(int slot)
{
    Image2.Picture = velkor::Skins().Load(velkor::OperatorGlyphNames.at(slot), devicePixelRatioF());
}

void MainWindow::Draw(const QImage& picture, int x, int y)
{
    const QRect changed = canvas_.Draw(picture, x, y);
    if (!changed.isEmpty())
        update(changed);
}

void MainWindow::DrawKeySkin(int x, int y)
{
    if (keypadPass_.Active() && keypadPass_.Skip({Image1.Picture.cacheKey(), x, y}))
        return;
    Draw(Image1.Picture, x, y);
}

void MainWindow::DrawGlyph(int x, int y) { Draw(Image2.Picture, x, y); }

// ---------------------------------------------------------------- keypad

std::optional<int> MainWindow::KeyAt(int x, int keypadY) const { return velkor::KeyAt(x, keypadY, Engine().radix()); }

void MainWindow::ClearKeyStates() { KeyStates.fill(velkor::LookNormal); }

void MainWindow::DrawKeypad()
{
    keypadPass_.Begin(canvas_);
    struct PassEnd {
        MainWindow& form;
        ~PassEnd() { form.keypadPass_.End(form.canvas_); }
    } passEnd{*this};
    for (std::uint8_t look : {velkor::LookNormal, velkor::LookPressed, velkor::LookHover}) {
        for (int k = 0; k < velkor::KeyCount; ++k) {
            if (KeyStates[k] != look)
                continue;
            LoadKeySkin(velkor::KeySkinSlot(k, look));
            DrawKeySkin(velkor::Keys[k].xFrom, KeypadTop + velkor::Keys[k].yFrom);
        }
    }
}

void MainWindow::FormMouseMove(int x, int y)
{
    LastMouseX = x;
    LastMouseKeypadY = y - KeypadTop;
    ClearKeyStates();
    if (const auto k = KeyAt(LastMouseX, LastMouseKeypadY))
        KeyStates[*k] = velkor::LookHover;
    DrawKeypad();
}

void MainWindow::FormMouseDown(Qt::MouseButton button)
{
    if (const auto k = KeyAt(LastMouseX, LastMouseKeypadY))
        KeyStates[*k] = velkor::LookPressed;
    else
        ClearKeyStates();
    DrawKeypad();
    if (button == Qt::MiddleButton)
        SetDiagnosticControlsVisible(false);
}

void MainWindow::FormMouseUp(Qt::MouseButton)
{
    ClearKeyStates();
    DrawKeypad();
}

void MainWindow::FormClick()
{
    if (const auto k = KeyAt(LastMouseX, LastMouseKeypadY))
        PressKey(*k);
}

void MainWindow::PressKey(int k)
{
    const velkor::KeyInfo& key = velkor::Keys[k];
    if (Engine().radix() < key.minRadix)
        return;
    velkor::Calculator& engine = Engine();
    if (key.isOperator && engine.operatorChangePending()) {
        // One change per request: the flag is cleared also when the
        // evaluation after the change fails.
        engine.cancelOperatorChange();
        ShowChainEditHint();
        engine.dispatchCommand(key.command, velkor::OperatorChangeCommand);
        return;
    }
    engine.dispatchCommand(key.command, key.commandClass);
}

void MainWindow::redrawKeypad() { DrawKeypad(); }

// ---------------------------------------------------------------- display

int MainWindow::DisplayWidth() const { return frameGeometry().width(); }

// The keypad is drawn again at once; a key skin that fails to load is
// reported and the display is drawn all the same.
void MainWindow::WipeMainWindow()
{
    canvas_.Wipe();
    // The keys go back into the wiped image before anything of it is shown,
    // so that no frame shows the window without its keypad. A key skin that
    // fails here is reported once the command is over; the rows are drawn
    // all the same.
    try {
        DrawKeypad();
    } catch (...) {
        ReportAfterThisEvent(std::current_exception());
    }
    update();
}

void MainWindow::ReportAfterThisEvent(std::exception_ptr fault)
{
    QTimer::singleShot(0, this, [fault] { Guarded([&] { std::rethrow_exception(fault); }); });
}

void MainWindow::DrawRegisterRow(const velkor::DigitRegister& reg, int y)
{
    for (const velkor::GlyphPlacement& glyph : velkor::RegisterRowGlyphs(reg, y, DisplayWidth())) {
        LoadGlyph(glyph.slot);
        DrawGlyph(glyph.x, glyph.y);
    }
}

void MainWindow::refreshDisplay()
{
    velkor::Calculator& engine = Engine();
    WipeMainWindow();
    DrawRegisterRow(engine.entryRegister(), DisplayLines == 1 ? velkor::FirstRowY : velkor::SecondRowY);
    if (DisplayLines >= 2)
        DrawRegisterRow(engine.operandRegister(), velkor::FirstRowY);
    if (DisplayLines == 3)
        DrawRegisterRow(engine.resultRegister(), velkor::ThirdRowY);
    if (DisplayLines > 1 && engine.chainLength() >= 1) {
        if (const auto slot = velkor::OperatorGlyphSlot(engine.operationChain()[engine.chainLength() - 1].op)) {
            LoadOperatorGlyph(*slot);
            DrawGlyph(DisplayWidth() - velkor::OperatorGlyphRightOffset, velkor::OperatorGlyphY);
        }
    }
    // A screen reader hears of the display once the window is on screen;
    // asking for one earlier would hold up the window's start.
    if (isVisible())
        displayAnnouncer_.Announce(*this);
}

void MainWindow::FormCreate() { refreshDisplay(); }

// ---------------------------------------------------------------- layout

void MainWindow::applyLayout(velkor::LayoutChange change)
{
    const int code = static_cast<int>(change);
    CompleteBuild();
    using enum velkor::ControlGroup;
    static constexpr velkor::ControlGroup byCode[] = {RadixGroup,   RadixGroup,  ScientificGroup, ScientificGroup,
                                                      BitwisePanel, BitwisePanel, MemoryPanel,    MemoryPanel,
                                                      ExtraGroup,   ExtraGroup};
    const bool show = code >= 1 && code <= 10 && code % 2 == 1;
    if (code >= 1 && code <= 10) {
        for (QWidget* control : GroupMembers(byCode[code - 1]))
            control->setVisible(show);
    }
    for (const Movable& m : movables_)
        m.control->move(m.control->x(), KeypadTop + m.offset);
    if (show && !applyingWidthRule_)
        GrowToShow(byCode[code - 1]);
}

void MainWindow::GrowToShow(velkor::ControlGroup group)
{
    QRect needed;
    for (const QWidget* control : GroupMembers(group))
        needed |= control->geometry();
    if (needed.isEmpty() || rect().contains(needed))
        return;
    QSize client = size().expandedTo(QSize(needed.right() + 1, needed.bottom() + 1));
    const QMargins frame = velkor::widgets::FrameMargins(this);
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    QPoint outerTopLeft = frameGeometry().topLeft();
    if (const QScreen* where = screen()) {
        const QRect available = where->availableGeometry();
        client = client.boundedTo(available.size() - frameSize).expandedTo(size());
        // Grown to the right or downwards past the screen's edge, the window
        // moves back inside it.
        const QSize outer = client + frameSize;
        outerTopLeft.setX(std::max(available.left(), std::min(outerTopLeft.x(), available.right() + 1 - outer.width())));
        outerTopLeft.setY(std::max(available.top(), std::min(outerTopLeft.y(), available.bottom() + 1 - outer.height())));
    }
    if (client == size())
        return;
    if (outerTopLeft != frameGeometry().topLeft())
        move(outerTopLeft);
    ResizeByProgram(client);
}

void MainWindow::ResizeByProgram(QSize client)
{
    programSize_ = client;
    resize(client);
}

void MainWindow::SetDisplayMode(int mode)
{
    if (mode < 1 || mode > 3)
        return;
    CompleteBuild();
    DisplayLines = mode;
    KeypadTop = mode == 1 ? 20 : mode == 2 ? 70 : 120;
    const QMargins frame = velkor::widgets::FrameMargins(this);
    ResizeByProgram(QSize(width(), KeypadTop + 340 - frame.top() - frame.bottom()));
    applyLayout(radixButton->isVisibleTo(this) ? velkor::LayoutChange::ShowRadixGroup : velkor::LayoutChange::PlaceControls);
    refreshDisplay();
}

void MainWindow::FormResize()
{
    // Controls not built yet are hidden; CompleteBuild applies the rule.
    if (!complete_)
        return;
    // A size the program set changes no group; the rule below is for the
    // sizes the user drags the window to.
    if (programSize_ && size() == *programSize_)
        return;
    programSize_.reset();
    const int w = width();
    for (QWidget* control : GroupMembers(velkor::ControlGroup::ChainEditGroup))
        control->setVisible(w > 710);
    applyingWidthRule_ = true;
    struct RuleEnd {
        bool& flag;
        ~RuleEnd() { flag = false; }
    } ruleEnd{applyingWidthRule_};
    applyLayout(w > 640 ? velkor::LayoutChange::ShowBitwisePanel : velkor::LayoutChange::HideBitwisePanel);
    applyLayout(w > 560 ? velkor::LayoutChange::ShowExtraGroup : velkor::LayoutChange::HideExtraGroup);
}

void MainWindow::FormDblClick()
{
    refreshDisplay();
    Engine().evaluate();
}

void MainWindow::SetDiagnosticControlsVisible(bool visible)
{
    CompleteBuild();
    for (QWidget* control : GroupMembers(velkor::ControlGroup::DiagnosticControls))
        control->setVisible(visible);
}

void MainWindow::evaluateChain()
{
    Engine().evaluate();
    refreshDisplay();
}
void MainWindow::showOneRow() { SetDisplayMode(1); }
void MainWindow::showTwoRows() { SetDisplayMode(2); }
void MainWindow::showThreeRows() { SetDisplayMode(3); }
// "очист" clears the typed number, as the keypad's clear-entry key does.
void MainWindow::clearEntry() { Engine().dispatchCommand(velkor::command::ClearEntry, velkor::ControlCommand); }
void MainWindow::hideDiagnostics() { SetDiagnosticControlsVisible(false); }
void MainWindow::showDiagnostics() { SetDiagnosticControlsVisible(true); }
// The end request: the loop stops after this event. (QCoreApplication::quit()
// would first ask every window to close, and this one refuses.)
void MainWindow::exitProgram() { QCoreApplication::exit(0); }

// ---------------------------------------------------------------- input

void MainWindow::FormCloseQuery(bool& canClose) { canClose = false; }

void MainWindow::FormKeyDown(int key)
{
    if (key == EnterKeyCode)
        Engine().dispatchCommand(velkor::command::TakeResult, velkor::PlainCommand);
}

void MainWindow::FormKeyPress(char key) { Engine().dispatchCommand(key, velkor::PlainCommand); }

void MainWindow::LetterDigitClick(int index)
{
    const int digit = 10 + index;
    if (Engine().radix() > digit)
        Engine().dispatchCommand(char('a' + index), velkor::PlainCommand);
}

void MainWindow::showMenuWindow()
{
    if (MenuWindow* menu = windows_ ? windows_->menuWindow() : nullptr) {
        menu->show();
        menu->raise();
    }
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- engine host

QLineEdit* MainWindow::TraceField(int field) const
{
    switch (field) {
    case 1: return entryRegisterTrace;
    case 2: return resultRegisterTrace;
    case 3: return entryValuesTrace;
    case 4: return entryCellsTrace;
    case 5: return resultTrace;
    case 6: return resultCopyTrace;
    default: return nullptr;
    }
}

namespace {
QString NewestPart(QString text, int limit)
{
    if (text.size() > limit)
        text.remove(0, text.size() - limit);
    return text;
}
}  // namespace

void MainWindow::setTraceText(velkor::TraceField field, const std::string& text)
{
    CompleteBuild();
    if (QLineEdit* edit = TraceField(static_cast<int>(field)))
        edit->setText(NewestPart(QString::fromUtf8(text), TraceFieldLimit));
}

void MainWindow::appendTraceText(velkor::TraceField field, const std::string& text)
{
    CompleteBuild();
    if (QLineEdit* edit = TraceField(static_cast<int>(field)))
        edit->setText(NewestPart(edit->text() + QString::fromUtf8(text), TraceFieldLimit));
}

// Before the controls are built every group is hidden and stepsBackField holds "1".
bool MainWindow::isScientificGroupShown() const { return squareRootButton && squareRootButton->isVisibleTo(this); }
bool MainWindow::isRadixGroupShown() const { return letterDigitButtons[0] && letterDigitButtons[0]->isVisibleTo(this); }
std::string MainWindow::stepsBackText() const { return stepsBackField ? stepsBackField->text().toStdString() : std::string("1"); }
std::string MainWindow::decimalSeparator() const { return velkor::localeDecimalSeparator(); }
void MainWindow::showLogarithm(const std::string& text)
{
    CompleteBuild();
    logarithmAction->setText(QString::fromUtf8(text));
}

// ---------------------------------------------------------------- Qt events

bool MainWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        // Input may reach any control.
        CompleteBuild();
        break;
    default:
        break;
    }
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Enter: {
        // The pointer can arrive without a move (a warped pointer, a tap):
        // the key under it is the one the next click goes to.
        const QPoint p = static_cast<QEnterEvent*>(event)->position().toPoint();
        Guarded([&] { FormMouseMove(p.x(), p.y()); });
        break;
    }
    default:
        break;
    }
    return handled;
}

void MainWindow::paintEvent(QPaintEvent* event)
{
    // The icon is set right after the first frame.
    if (!iconShown_)
        QMetaObject::invokeMethod(
            this, [this] { Guarded([this] { ShowWindowIcon(); }); }, Qt::QueuedConnection);
    QPainter painter(this);
    const QImage& image = canvas_.Image();
    // The canvas holds device pixels; the region is in logical ones.
    const qreal ratio = image.devicePixelRatio();
    for (const QRect& r : event->region())
        painter.drawImage(QRectF(r), image, QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
    const QRect drawn(QPoint(0, 0), image.deviceIndependentSize().toSize());
    for (const QRect& r : event->region().subtracted(QRegion(drawn)))
        painter.fillRect(r, ButtonFace);
    if (keyboardFocusSign_) {
        // A frame around the client area: the calculator has the keyboard.
        painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), FocusSignWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void MainWindow::resizeEvent(QResizeEvent*)
{
    canvas_.Resize(size(), devicePixelRatioF());
    Guarded([this] { FormResize(); });
    // The rows are aligned against the width: they move with it at once.
    Guarded([this] { refreshDisplay(); });
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    Guarded([&] { FormCloseQuery(canClose); });
    if (canClose)
        event->accept();
    else
        event->ignore();
}

void MainWindow::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    Guarded([&] { FormMouseMove(p.x(), p.y()); });
}

void MainWindow::mousePressEvent(QMouseEvent* event)
{
    pressDelivered_ = true;
    if (event->button() == Qt::LeftButton)
        leftPressedInside_ = rect().contains(event->position().toPoint());
    Guarded([&] { FormMouseDown(event->button()); });
}

void MainWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is a press like the first (unless
    // Qt delivered it already as a press of its own): its release is a
    // click, and the double click's own action follows that click.
    const bool pressed = std::exchange(pressDelivered_, true);
    if (event->button() == Qt::LeftButton) {
        leftPressedInside_ = rect().contains(event->position().toPoint());
        doubleClickPending_ = true;
    }
    if (!pressed)
        Guarded([&] { FormMouseDown(event->button()); });
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    const bool inside = rect().contains(p);
    const Qt::MouseButton button = event->button();
    const bool click = button == Qt::LeftButton && leftPressedInside_ && inside;
    const bool doubleClick = button == Qt::LeftButton && doubleClickPending_;
    pressDelivered_ = false;
    if (button == Qt::LeftButton) {
        leftPressedInside_ = false;
        doubleClickPending_ = false;
    }
    if (click)
        Guarded([this] { FormClick(); });
    if (doubleClick)
        Guarded([this] { FormDblClick(); });
    // The release clears the looks even when the click's command failed.
    Guarded([&] { FormMouseUp(button); });
    if (button == Qt::RightButton && inside)
        popupMenu->popup(event->globalPosition().toPoint());
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // A right click on the window itself opens the menu on its release
    // (mouseReleaseEvent), after the press and release handlers. A right
    // click on a control without a menu of its own, and the menu key, open
    // it here.
    event->accept();
    if (event->reason() != QContextMenuEvent::Mouse || childAt(event->pos()))
        popupMenu->popup(event->globalPos());
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // The window hears keys only while it holds the focus itself, not one
    // of its controls.
    if (!hasFocus()) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // The editing keys act as their twins on the keypad and the clipboard
    // buttons; their control characters reach the calculator no more.
    bool edited = true;
    Guarded([&] { edited = FormEditingKey(*event); });
    if (edited)
        return;
    const int key = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ? EnterKeyCode : event->key();
    Guarded([&] { FormKeyDown(key); });
    // The numeric keypad's decimal key types the point whichever separator
    // it carries.
    const bool keypadDecimal = (event->modifiers() & Qt::KeypadModifier) &&
                               (event->key() == Qt::Key_Comma || event->key() == Qt::Key_Period);
    const QString text = keypadDecimal ? QStringLiteral(".") : event->text();
    // Then every typed character, as one byte: Latin-1 as it stands, any
    // other character as '?', which means nothing to the calculator.
    for (const QChar c : text) {
        const char byte = c.unicode() < 256 ? char(c.unicode()) : '?';
        Guarded([&] { FormKeyPress(byte); });
    }
}

bool MainWindow::FormEditingKey(const QKeyEvent& event)
{
    if (event.matches(QKeySequence::Copy)) {
        copyEntry();
        return true;
    }
    if (event.matches(QKeySequence::Paste)) {
        pasteEntry();
        return true;
    }
    if (event.modifiers() & ~Qt::KeypadModifier)
        return false;
    velkor::Calculator& engine = Engine();
    switch (event.key()) {
    case Qt::Key_Backspace:
        engine.dispatchCommand(velkor::command::TakeBack, velkor::EditCommand);
        return true;
    case Qt::Key_Delete:
        PressKey(ClearEntryKey);
        return true;
    case Qt::Key_Escape:
        PressKey(ClearAllKey);
        return true;
    default:
        return false;
    }
}

bool MainWindow::focusNextPrevChild(bool next)
{
    // The calculator itself, then the controls on show in reading order:
    // top to bottom, and left to right within a line.
    std::vector<QWidget*> cycle{this};
    for (QWidget* control : findChildren<QWidget*>()) {
        if (control->isVisible() && control->isEnabled() && control->window() == this &&
            (control->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !control->focusProxy())
            cycle.push_back(control);
    }
    std::stable_sort(cycle.begin() + 1, cycle.end(), [this](QWidget* a, QWidget* b) {
        const QPoint pa = a->mapTo(this, QPoint(0, 0));
        const QPoint pb = b->mapTo(this, QPoint(0, 0));
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    const auto current = std::find(cycle.begin(), cycle.end(), QWidget::focusWidget());
    const int n = int(cycle.size());
    const int at = current == cycle.end() ? 0 : int(current - cycle.begin());
    cycle[(at + (next ? 1 : n - 1)) % n]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void MainWindow::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The sign shows when the keyboard brought the focus here.
    const bool byKeyboard = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
                            event->reason() == Qt::ShortcutFocusReason;
    if (byKeyboard != keyboardFocusSign_) {
        keyboardFocusSign_ = byKeyboard;
        update();
    }
}

void MainWindow::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (keyboardFocusSign_) {
        keyboardFocusSign_ = false;
        update();
    }
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!QWidget::focusWidget())
        setFocus(Qt::ActiveWindowFocusReason);
}
