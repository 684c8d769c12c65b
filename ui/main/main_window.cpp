#include "ui/main/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <optional>
#include <utility>

#include "ui/common/error_report.h"
#include "ui/common/program_language.h"
#include "ui/common/radix_prompt.h"
#include "ui/common/window_support.h"
#include "ui/main/clipboard_transfer.h"
#include "ui/main/letter_digit_button.h"
#include "ui/main/main_window_accessible.h"
#include "ui/main/register_display.h"
#include "ui/skin/skin_catalogue.h"
#include "engine/text_forms.h"
#include "ui/common/decimal_separator.h"

using velkor::guarded;
using velkor::guardedSlot;
using velkor::LayoutChange;

namespace {

constexpr int OuterWidth = 407;
constexpr int OuterHeight = 343;
// The window's background, and the background of the skin bitmaps.
const QColor ButtonFace = QColor::fromRgb(velkor::WindowBackground);
// The keys that Delete and Escape stand for: CE and "Сброс".
constexpr int ClearEntryKey = 21;
constexpr int ClearAllKey = 11;
// The keys without a typed character of their own.
constexpr int FunctionPanelsKey = 19;
constexpr int RadixGroupKey = 20;
// The widest client area that shows no group by the width rule: the
// narrowest groups it shows, the extra functions and the bitwise panel, end
// at 689.
constexpr int WidestWithoutGroups = 688;

// The Latin letter of the key pressed, small: the key's own when the
// layout gives it one, else the letter the physical key carries on a PC
// keyboard, as the X server and the Wayland compositors number the keys
// (evdev codes + 8). So a Russian layout's с is C, ф is A.
std::optional<char> latinLetterOfKey(const QKeyEvent& event)
{
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return char('a' + (key - Qt::Key_A));
    static constexpr std::pair<quint32, char> letterKeys[] = {
        {24, 'q'}, {25, 'w'}, {26, 'e'}, {27, 'r'}, {28, 't'}, {29, 'y'}, {30, 'u'}, {31, 'i'}, {32, 'o'},
        {33, 'p'}, {38, 'a'}, {39, 's'}, {40, 'd'}, {41, 'f'}, {42, 'g'}, {43, 'h'}, {44, 'j'}, {45, 'k'},
        {46, 'l'}, {52, 'z'}, {53, 'x'}, {54, 'c'}, {55, 'v'}, {56, 'b'}, {57, 'n'}, {58, 'm'},
    };
    for (const auto& [code, letter] : letterKeys)
        if (event.nativeScanCode() == code)
            return letter;
    return std::nullopt;
}

bool isShortcutChord(const QKeyEvent& event)
{
    return (event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == Qt::ControlModifier;
}

// Ctrl with the key that carries the Latin letter, in any layout.
bool isControlLetter(const QKeyEvent& event, char letter)
{
    return (event.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier && latinLetterOfKey(event) == letter;
}

// What a key types into the calculator.
QString typedText(const QKeyEvent& event)
{
    // A chord with Ctrl (alone or with Shift) is a shortcut and types
    // nothing, as in Qt's edit fields; Ctrl+Alt stays AltGr's typing.
    if (isShortcutChord(event))
        return {};
    // The numeric keypad's decimal key types the point whichever separator
    // it carries; so does the main keyboard's comma where the locale writes
    // the decimal separator as a comma.
    const bool keypadDecimal = (event.modifiers() & Qt::KeypadModifier) &&
                               (event.key() == Qt::Key_Comma || event.key() == Qt::Key_Period);
    const QString text = event.text();
    const bool localeComma = text == QStringLiteral(",") && QLocale().decimalPoint() == QStringLiteral(",");
    if (keypadDecimal || localeComma)
        return QStringLiteral(".");
    // A letter of a layout without Latin letters types the Latin letter of
    // its key, capital with Shift.
    if (text.size() == 1 && text[0].isLetter() && text[0].unicode() > 0x7f) {
        if (const auto latin = latinLetterOfKey(event)) {
            const bool capital = text[0].isUpper() || (event.modifiers() & Qt::ShiftModifier);
            return QString(QChar::fromLatin1(capital ? char(*latin - 'a' + 'A') : *latin));
        }
    }
    return text;
}

QIcon calculatorIcon()
{
    const QString file = velkor::assetPath("icons/velkor-calc.png");
    if (QFileInfo::exists(file)) {
        QIcon icon(file);
        if (!icon.isNull())
            return icon;
    }
    // Installed, the icon lies in the icon theme.
    return QIcon::fromTheme(QStringLiteral("velkor-calc"), QIcon(velkor::letterDigitPicture(QLatin1Char('v'), false)));
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : MainWindow(nullptr, velkor::MainWindowBuild::Complete, parent) {}

MainWindow::MainWindow(velkor::RadixPrompt* radixPrompt, velkor::MainWindowBuild build, QWidget* parent)
    : QWidget(parent),
      radixPrompt_(radixPrompt),
      keypad_(new velkor::KeypadView(*this, ButtonFace)),
      registers_(keypad_->canvas(), *keypad_),
      panelHost_{*this, [this](const velkor::Command& command) -> const velkor::Snapshot& { return run(command); },
                 [this]() -> const velkor::Snapshot& { return snapshot(); }, [this] { return keypadTop(); }}
{
    velkor::installMainWindowAccessibility();
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(tr("Velkor-калькулятор. Версия 2.0 и выше."));
    // The family of the other windows, of about the Windows widths, so that
    // the captions fit their buttons.
    setFont(velkor::widgets::pixelFont(QStringLiteral("MS Sans Serif"), 11));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ButtonFace);
    setPalette(colours);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);

    engine_ = std::make_unique<velkor::Calculator>();
    keypad_->setRadix(snapshot().radix);
    connectKeypad();
    radixPanel_ = new velkor::RadixPanel(panelHost_);
    scientificPanel_ = new velkor::ScientificPanel(panelHost_);
    bitwisePanel_ = new velkor::BitwisePanel(panelHost_);
    memoryPanel_ = new velkor::MemoryPanel(panelHost_);
    extraFunctionsPanel_ = new velkor::ExtraFunctionsPanel(panelHost_);
    chainEditorPanel_ = new velkor::ChainEditorPanel(panelHost_);
    diagnosticsPanel_ = new velkor::DiagnosticsPanel(panelHost_);
    panels_ = {radixPanel_, scientificPanel_, bitwisePanel_, memoryPanel_, extraFunctionsPanel_, chainEditorPanel_, diagnosticsPanel_};
    connectPanels();

    skinRedrawTimer_ = new QTimer(this);
    skinRedrawTimer_->setObjectName(QStringLiteral("skinRedrawTimer"));
    skinRedrawTimer_->setInterval(50);
    skinRedrawTimer_->setSingleShot(true);
    // A changed, removed or returned skin file shows at once: the window is
    // wiped and drawn again as after a key, so that a key or glyph whose
    // file is gone leaves no picture behind. Editors write a file in several
    // steps: draw it when they are done.
    connect(skinRedrawTimer_, &QTimer::timeout, this, guardedSlot([this] { refreshDisplay(); }));
    velkor::skins().onChange(this, [this] { skinRedrawTimer_->start(); });
    // The shortcuts are there for the first key.
    createKeyShortcuts();

    // The outer size, frame included, stays 407 x 343 when the frame's
    // margins become known.
    velkor::widgets::keepOuterSize(this, QSize(OuterWidth, OuterHeight));
    keepKeypadAndRowsInside();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect outer(QPoint(0, 0), QSize(OuterWidth, OuterHeight));
        outer.moveCenter(screen->availableGeometry().center());
        move(outer.topLeft());
    }
    keypad_->setGeometry(rect());
    keypad_->canvas().resize(size(), devicePixelRatioF());

    if (build == velkor::MainWindowBuild::Complete) {
        showWindowIcon();
        for (velkor::FunctionPanel* panel : panels_)
            panel->build();
        popupMenu();
    }
    guarded([this] { refreshDisplay(); });
}

void MainWindow::connectPanels()
{
    for (velkor::FunctionPanel* panel : panels_)
        connect(panel, &velkor::FunctionPanel::controlsBuilt, this, [this] { takePanelControls(); });
    connect(radixPanel_, &velkor::RadixPanel::radixChangeRequested, this, guardedSlot([this] { askRadixAndSwitch(); }));
    connect(radixPanel_, &velkor::RadixPanel::conversionRequested, this, guardedSlot([this] { convertEntry(); }));
    connect(scientificPanel_, &velkor::ScientificPanel::memoryPanelToggleRequested, this, guardedSlot([this] {
                applyLayout(memoryPanel_->isShown() ? LayoutChange::HideMemoryPanel : LayoutChange::ShowMemoryPanel);
            }));
    connect(scientificPanel_, &velkor::ScientificPanel::angleChanged, this, &MainWindow::stateChanged);
    connect(extraFunctionsPanel_, &velkor::ExtraFunctionsPanel::bitwisePanelToggleRequested, this, guardedSlot([this] {
                applyLayout(bitwisePanel_->isShown() ? LayoutChange::HideBitwisePanel : LayoutChange::ShowBitwisePanel);
            }));
}

void MainWindow::takePanelControls()
{
    // The controls stand in the window in the panels' order, as one table
    // would have built them: so they are stacked, and a screen reader lists
    // them, whichever panel came first.
    for (velkor::FunctionPanel* panel : panels_) {
        for (QWidget* control : panel->controls()) {
            if (control->parentWidget() == this)
                control->raise();
            control->installEventFilter(this);
        }
    }
    velkor::nameMainControls(*this);
    radixPanel_->showRadix(snapshot().radix);
}

velkor::FunctionPanel* MainWindow::panelOf(velkor::ControlGroup group) const
{
    for (velkor::FunctionPanel* panel : panels_)
        if (panel->group() == group)
            return panel;
    return nullptr;
}

void MainWindow::showWindowIcon()
{
    if (std::exchange(iconShown_, true))
        return;
    setWindowIcon(calculatorIcon());
    prepareForInput();
}

// Right after the first frame, once: what the first key would otherwise do
// for the first time (decode the display's glyphs, read the platform's key
// bindings and the locale's separator), so that it costs what a later key
// costs.
void MainWindow::prepareForInput()
{
    const qreal ratio = devicePixelRatioF();
    for (std::int32_t code = 1; code <= velkor::CellZeroDigit; ++code)
        if (const auto glyph = velkor::glyphOfCell(code))
            velkor::skins().preload(velkor::glyphFile(*glyph), ratio);
    for (int glyph = 0; glyph < velkor::OperatorGlyphCount; ++glyph)
        velkor::skins().preload(velkor::operatorGlyphFile(glyph), ratio);
    for (QKeySequence::StandardKey key : {QKeySequence::Copy, QKeySequence::Paste})
        (void)QKeySequence::keyBindings(key);
    (void)decimalSeparator();
}

MainWindow::~MainWindow() = default;

QMenu* MainWindow::popupMenu()
{
    if (!popupMenu_) {
        createPopupMenu();
        connectPopupMenu();
    }
    return popupMenu_;
}

void MainWindow::createPopupMenu()
{
    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName(QStringLiteral("popupMenu"));
    auto item = [](QMenu* menu, const char* name, const char* caption) {
        QAction* action = menu->addAction(tr(caption));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    evaluateAction_ = item(popupMenu_, "evaluateAction", QT_TR_NOOP("Подсчёт"));
    QMenu* modes = new QMenu(tr("Режим"), popupMenu_);
    displayModeMenu_ = popupMenu_->addMenu(modes);
    displayModeMenu_->setObjectName(QStringLiteral("displayModeMenu"));
    oneRowAction_ = item(modes, "oneRowAction", "1");
    twoRowsAction_ = item(modes, "twoRowsAction", "2");
    threeRowsAction_ = item(modes, "threeRowsAction", "3");
    // The display modes exclude one another; the current one is checked.
    auto* modeGroup = new QActionGroup(modes);
    for (QAction* mode : {oneRowAction_, twoRowsAction_, threeRowsAction_}) {
        mode->setCheckable(true);
        modeGroup->addAction(mode);
    }
    checkDisplayMode();
    // The skins found, built afresh at every opening, the current one checked.
    skinMenu_ = new QMenu(tr("Обложка"), popupMenu_);
    skinMenu_->setObjectName(QStringLiteral("skinMenu"));
    popupMenu_->addMenu(skinMenu_);
    connect(skinMenu_, &QMenu::aboutToShow, this, velkor::guardedSlot([this] { listSkins(); }));
    listSkins();
    clearEntryAction_ = item(popupMenu_, "clearEntryAction", QT_TR_NOOP("Очистить ввод"));
    hideDiagnosticsAction_ = item(popupMenu_, "hideDiagnosticsAction", QT_TR_NOOP("Спрятать"));
    showDiagnosticsAction_ = item(popupMenu_, "showDiagnosticsAction", QT_TR_NOOP("Показать"));
    tapeAction_ = item(popupMenu_, "tapeAction", QT_TR_NOOP("Лента"));
    exitAction_ = item(popupMenu_, "exitAction", QT_TR_NOOP("Выход"));
    logarithmAction_ = item(popupMenu_, "logarithmAction", "");
    showLogarithm();
}

void MainWindow::showLogarithm()
{
    if (logarithmAction_)
        logarithmAction_->setText(tr("Последний логарифм: %1").arg(logarithmText_.value_or(tr("нет"))));
}

void MainWindow::checkDisplayMode()
{
    if (!oneRowAction_)
        return;
    oneRowAction_->setChecked(displayMode == velkor::DisplayMode::OneRow);
    twoRowsAction_->setChecked(displayMode == velkor::DisplayMode::TwoRows);
    threeRowsAction_->setChecked(displayMode == velkor::DisplayMode::ThreeRows);
}

void MainWindow::listSkins()
{
    skinMenu_->clear();
    auto* skinGroup = new QActionGroup(skinMenu_);
    const std::optional<velkor::SkinDescription> active = velkor::SkinChoice::instance().active();
    for (const velkor::SkinDescription& skin : velkor::SkinCatalogue().skins()) {
        QAction* choice = skinMenu_->addAction(
            velkor::programLanguage() == velkor::Language::English ? skin.englishName : skin.name);
        choice->setObjectName(QStringLiteral("skinAction_") + skin.id);
        choice->setCheckable(true);
        choice->setChecked(active && active->directory == skin.directory);
        skinGroup->addAction(choice);
        // The skin switcher redraws every window and keeps the choice.
        connect(choice, &QAction::triggered, this,
                velkor::guardedSlot([directory = skin.directory] { velkor::SkinChoice::instance().choose(directory); }));
    }
}

void MainWindow::connectPopupMenu()
{
    using velkor::Action;
    using velkor::DisplayMode;
    connect(evaluateAction_, &QAction::triggered, this, guardedSlot([this] { run(velkor::commands::plain(Action::Evaluate)); }));
    connect(oneRowAction_, &QAction::triggered, this, guardedSlot([this] { setDisplayMode(DisplayMode::OneRow); }));
    connect(twoRowsAction_, &QAction::triggered, this, guardedSlot([this] { setDisplayMode(DisplayMode::TwoRows); }));
    connect(threeRowsAction_, &QAction::triggered, this, guardedSlot([this] { setDisplayMode(DisplayMode::ThreeRows); }));
    // "Очистить ввод" clears the typed number, as the keypad's clear-entry key does.
    connect(clearEntryAction_, &QAction::triggered, this, guardedSlot([this] { run(velkor::commands::plain(Action::ClearEntry)); }));
    connect(hideDiagnosticsAction_, &QAction::triggered, this, guardedSlot([this] { setDiagnosticControlsVisible(false); }));
    // "Показать" lengthens the window, as a panel does, when the diagnostic
    // fields lie below its edge.
    connect(showDiagnosticsAction_, &QAction::triggered, this, guardedSlot([this] {
                setDiagnosticControlsVisible(true);
                growToShow(velkor::ControlGroup::DiagnosticControls);
            }));
    connect(tapeAction_, &QAction::triggered, this, [this] { emit tapeRequested(); });
    connect(exitAction_, &QAction::triggered, this, guardedSlot([this] { exitProgram(); }));
    // logarithmAction only shows a value; choosing it does nothing.
}

void MainWindow::createKeyShortcuts()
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
        connect(action, &QAction::triggered, this, guardedSlot([this, key = row.keypadKey] { pressKey(key); }));
    }
    // F5 switches the integer mode on and off, as "Целые числа" does.
    auto* integerModeShortcut = new QAction(this);
    integerModeShortcut->setObjectName(QStringLiteral("integerModeShortcut"));
    integerModeShortcut->setShortcut(QKeySequence(Qt::Key_F5));
    integerModeShortcut->setShortcutContext(Qt::WindowShortcut);
    addAction(integerModeShortcut);
    connect(integerModeShortcut, &QAction::triggered, this,
            guardedSlot([this] { run(velkor::commands::setIntegerMode(!snapshot().integer.enabled)); }));
    // F4 asks for the tape window.
    auto* tapeShortcut = new QAction(this);
    tapeShortcut->setObjectName(QStringLiteral("tapeShortcut"));
    tapeShortcut->setShortcut(QKeySequence(Qt::Key_F4));
    tapeShortcut->setShortcutContext(Qt::WindowShortcut);
    addAction(tapeShortcut);
    connect(tapeShortcut, &QAction::triggered, this, [this] { emit tapeRequested(); });
}

const std::vector<QWidget*>& MainWindow::groupMembers(velkor::ControlGroup group) const
{
    static const std::vector<QWidget*> none;
    const velkor::FunctionPanel* panel = panelOf(group);
    return panel ? panel->members() : none;
}

// ---------------------------------------------------------------- keypad

std::optional<int> MainWindow::keyAt(int x, int keypadY) const { return keypad_->keyAt(x, keypadY); }

void MainWindow::redrawKeypad() { keypad_->draw(); }

void MainWindow::connectKeypad()
{
    connect(keypad_, &velkor::KeypadView::clicked, this, [this](int key) {
        clickFailed_ = key >= 0 && !guarded([this, key] { pressKey(key); });
    });
    // A click whose command failed has been reported and has left the chain
    // as the double click would find it: evaluating it again would only
    // report the same fault a second time.
    connect(keypad_, &velkor::KeypadView::doubleClicked, this, [this](bool afterClick) {
        if (!(afterClick && clickFailed_))
            guarded([this] { run(velkor::commands::plain(velkor::Action::Evaluate)); });
    });
    connect(keypad_, &velkor::KeypadView::middlePressed, this, guardedSlot([this] { setDiagnosticControlsVisible(false); }));
    connect(keypad_, &velkor::KeypadView::menuRequested, this, [this](QPoint where) { popupMenu()->popup(where); });
    connect(keypad_, &velkor::KeypadView::devicePixelRatioChanged, this, guardedSlot([this] { refreshDisplay(); }));
    // The icon is set right after the first frame.
    connect(keypad_, &velkor::KeypadView::firstFramePainted, this, guardedSlot([this] { showWindowIcon(); }), Qt::QueuedConnection);
}

void MainWindow::pressKey(int k)
{
    if (!velkor::keyWorks(k, snapshot()))
        return;
    const velkor::KeyMeaning meaning = velkor::meaningOfKey(k);
    switch (meaning.windowAction) {
    case velkor::WindowAction::ShowMenu:
        showMenuWindow();
        return;
    case velkor::WindowAction::ToggleFunctionPanels:
        toggleFunctionPanels();
        return;
    case velkor::WindowAction::ToggleRadixGroup:
        toggleRadixGroup();
        return;
    case velkor::WindowAction::None:
        break;
    }
    if (velkor::Keys[k].isOperator && snapshot().operatorChangePending) {
        // One change per request: the calculator ends the request also when
        // the evaluation after the change fails.
        const int steps = chainEditorPanel_->stepsBack();
        struct HintAfter {
            velkor::ChainEditorPanel& panel;
            ~HintAfter() { panel.showHint(); }
        } hintAfter{*chainEditorPanel_};
        run(velkor::commands::changeOperator(meaning.command.action, steps));
        return;
    }
    run(meaning.command);
    // "Сброс" takes back a requested operator change.
    chainEditorPanel_->showHint();
}

// The keyboard keeps to the base, as the keypad does (meaningOfCharacter).
void MainWindow::typeCharacter(char key)
{
    const std::optional<velkor::KeyMeaning> meaning = velkor::meaningOfCharacter(key, snapshot().radix);
    if (!meaning)
        return;
    if (meaning->windowAction == velkor::WindowAction::ShowMenu) {
        showMenuWindow();
        return;
    }
    run(meaning->command);
    chainEditorPanel_->showHint();
}

void MainWindow::toggleFunctionPanels()
{
    using enum LayoutChange;
    if (scientificPanel_->isShown()) {
        for (LayoutChange change : {HideScientificGroup, HideExtraGroup, HideRadixGroup, HideBitwisePanel, HideMemoryPanel})
            applyLayout(change);
    } else {
        applyLayout(ShowScientificGroup);
        applyLayout(ShowExtraGroup);
    }
}

void MainWindow::toggleRadixGroup()
{
    applyLayout(radixPanel_->isShown() ? LayoutChange::HideRadixGroup : LayoutChange::ShowRadixGroup);
}

const velkor::Snapshot& MainWindow::run(velkor::Command command)
{
    command.separator = decimalSeparator();
    const velkor::Snapshot& answer = engine_->execute(command);
    emit stateChanged();
    showSnapshot(answer);
    return answer;
}

const velkor::Snapshot& MainWindow::restoreCalculation(const velkor::CalculatorState& state)
{
    const velkor::Snapshot& answer = engine_->restore(state);
    if (memoryPanel_->isBuilt() && !answer.failure)
        memoryPanel_->showCells();
    showSnapshot(answer);
    return answer;
}

velkor::MainWindowView MainWindow::viewState() const
{
    velkor::MainWindowView view;
    view.displayMode = displayMode;
    // A panel not built is as it starts: degrees, no inverse, hidden.
    view.radians = scientificPanel_->radians();
    view.inverse = scientificPanel_->inverse();
    for (const velkor::ControlGroup group : velkor::KeptPanels) {
        const std::vector<QWidget*>& members = groupMembers(group);
        if (!members.empty() && members.front()->isVisibleTo(this))
            view.openPanels.push_back(group);
    }
    return view;
}

void MainWindow::restoreViewState(const velkor::MainWindowView& view)
{
    if (view == viewState())
        return;
    // The size the window was given for this view (its kept outer size,
    // before a frame is known): the groups shown below never make it
    // smaller.
    const QSize given = size();
    if (view.displayMode != displayMode)
        setDisplayMode(view.displayMode);
    if (view.radians != scientificPanel_->radians() || view.inverse != scientificPanel_->inverse())
        scientificPanel_->setAngle(view.radians, view.inverse);
    using enum velkor::ControlGroup;
    for (const velkor::ControlGroup group : velkor::KeptPanels) {
        const bool open = std::find(view.openPanels.begin(), view.openPanels.end(), group) != view.openPanels.end();
        if (group == DiagnosticControls) {
            setDiagnosticControlsVisible(open);
            if (open)
                growToShow(DiagnosticControls);
            continue;
        }
        const int show = group == RadixGroup ? 1 : group == ScientificGroup ? 3 : group == BitwisePanel ? 5 : group == MemoryPanel ? 7 : 9;
        applyLayout(velkor::LayoutChange(open ? show : show + 1));
    }
    // The size is the program's: the width rule waits for the user's.
    resizeByProgram(size().expandedTo(given));
}

void MainWindow::showSnapshot(const velkor::Snapshot& snapshot)
{
    // The keys are hit-tested in the calculator's radix and mode, whether or
    // not the display is drawn again.
    keypad_->setRadix(snapshot.radix);
    keypad_->setIntegerMode(snapshot.integer.enabled);
    // The memory panel follows the cells, whatever changed them.
    if (memoryPanel_->isBuilt())
        memoryPanel_->showCells();
    for (int field = 1; field <= velkor::TraceCount; ++field)
        if (const auto& write = snapshot.traceWrites[std::size_t(field - 1)])
            diagnosticsPanel_->write(velkor::Trace(field), *write);
    if (snapshot.logarithm) {
        // Shown as the caption of the popup menu's last item, whenever the
        // menu is built.
        logarithmText_ = QString::fromStdString(*snapshot.logarithm);
        showLogarithm();
    }
    if (const auto& finished = snapshot.finishedCalculation)
        emit calculationFinished(QString::fromStdString(finished->line), finished->result, finished->radix);
    if (snapshot.repaint)
        refreshDisplay();
    if (snapshot.failure)
        std::rethrow_exception(snapshot.failure);
}

// ---------------------------------------------------------------- display

int MainWindow::displayWidth() const { return frameGeometry().width(); }

// The keypad is drawn again at once; a key skin that fails to load is
// reported and the display is drawn all the same.
void MainWindow::wipeMainWindow()
{
    keypad_->canvas().wipe();
    // The keys go back into the wiped image before anything of it is shown,
    // so that no frame shows the window without its keypad. A key skin that
    // fails here is reported once the command is over; the rows are drawn
    // all the same.
    try {
        redrawKeypad();
    } catch (...) {
        reportAfterThisEvent(std::current_exception());
    }
    keypad_->update();
}

void MainWindow::reportAfterThisEvent(std::exception_ptr fault)
{
    QTimer::singleShot(0, this, [fault] { guarded([&] { std::rethrow_exception(fault); }); });
}

void MainWindow::refreshDisplay()
{
    keypad_->setRadix(snapshot().radix);
    keypad_->setIntegerMode(snapshot().integer.enabled);
    wipeMainWindow();
    registers_.paint(snapshot(), displayMode, displayWidth());
    radixPanel_->showRadix(snapshot().radix);
    for (velkor::FunctionPanel* panel : panels_)
        if (panel->isBuilt())
            panel->showState(snapshot());
    // A screen reader hears of the display once the window is on screen;
    // asking for one earlier would hold up the window's start.
    if (isVisible())
        displayAnnouncer_.announce(*this);
}


// ---------------------------------------------------------------- layout

void MainWindow::applyLayout(velkor::LayoutChange change)
{
    const int code = static_cast<int>(change);
    using enum velkor::ControlGroup;
    static constexpr velkor::ControlGroup byCode[] = {RadixGroup,   RadixGroup,  ScientificGroup, ScientificGroup,
                                                      BitwisePanel, BitwisePanel, MemoryPanel,    MemoryPanel,
                                                      ExtraGroup,   ExtraGroup};
    const bool show = code >= 1 && code <= 10 && code % 2 == 1;
    // Only the panel shown is built; the others keep their distance from
    // the keypad.
    if (code >= 1 && code <= 10)
        panelOf(byCode[code - 1])->setShown(show);
    for (velkor::FunctionPanel* panel : panels_)
        panel->place(keypadTop());
    if (code >= 1 && code <= 10)
        emit stateChanged();
    if (show && !applyingWidthRule_)
        growToShow(byCode[code - 1]);
}

void MainWindow::growToShow(velkor::ControlGroup group)
{
    QRect needed;
    for (const QWidget* control : groupMembers(group))
        needed |= control->geometry();
    if (needed.isEmpty() || rect().contains(needed))
        return;
    QSize client = size().expandedTo(QSize(needed.right() + 1, needed.bottom() + 1));
    const QMargins frame = velkor::widgets::frameMargins(this);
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
    resizeByProgram(client);
}

void MainWindow::resizeByProgram(QSize client)
{
    programSize_ = client;
    resize(client);
}

void MainWindow::setDisplayMode(velkor::DisplayMode mode)
{
    displayMode = mode;
    emit stateChanged();
    checkDisplayMode();
    keypad_->setTop(velkor::keypadTopOf(mode));
    keepKeypadAndRowsInside();
    const QMargins frame = velkor::widgets::frameMargins(this);
    resizeByProgram(QSize(width(), keypadTop() + 340 - frame.top() - frame.bottom()));
    applyLayout(radixPanel_->isShown() ? LayoutChange::ShowRadixGroup : LayoutChange::PlaceControls);
    refreshDisplay();
}

void MainWindow::applyWidthRule()
{
    // A size the program set changes no group, nor does that size less the
    // frame the window takes when it first shows (its outer size is kept);
    // the rule below is for the sizes the user drags the window to.
    if (programSize_) {
        const QMargins frame = velkor::widgets::frameMargins(this);
        if (size() == *programSize_ || size() == programSize_->shrunkBy(frame))
            return;
    }
    programSize_.reset();
    const int w = width();
    // A group shows by the width only when the width holds it whole. No
    // group fits a width up to WidestWithoutGroups, so a panel not built yet
    // (and so hidden) stays unbuilt there; above it, it is built to be
    // measured.
    const auto fits = [this, w](velkor::ControlGroup group) {
        velkor::FunctionPanel* panel = panelOf(group);
        if (!panel->isBuilt() && w <= WidestWithoutGroups)
            return false;
        panel->build();
        int right = 0;
        for (const QWidget* control : groupMembers(group))
            right = std::max(right, control->x() + control->width());
        return w >= right;
    };
    const bool chainEditorShown = fits(velkor::ControlGroup::ChainEditGroup);
    chainEditorPanel_->setShown(chainEditorShown);
    // A requested operator change does not outlive the editor it came from.
    if (!chainEditorShown && snapshot().operatorChangePending) {
        run(velkor::commands::plain(velkor::Action::CancelOperatorChange));
        chainEditorPanel_->showHint();
    }
    applyingWidthRule_ = true;
    struct RuleEnd {
        bool& flag;
        ~RuleEnd() { flag = false; }
    } ruleEnd{applyingWidthRule_};
    applyLayout(fits(velkor::ControlGroup::BitwisePanel) ? LayoutChange::ShowBitwisePanel : LayoutChange::HideBitwisePanel);
    // The extra functions stand beside the scientific panel and come with
    // it; the scientific panel, which its key shows, goes only when the
    // width cuts it.
    const bool extraShown = fits(velkor::ControlGroup::ExtraGroup);
    applyLayout(extraShown ? LayoutChange::ShowExtraGroup : LayoutChange::HideExtraGroup);
    if (extraShown)
        applyLayout(LayoutChange::ShowScientificGroup);
    else if (!fits(velkor::ControlGroup::ScientificGroup))
        applyLayout(LayoutChange::HideScientificGroup);
}

void MainWindow::keepKeypadAndRowsInside()
{
    // The keypad's rectangle, y from its top, which the rows stand above.
    int right = 0;
    int bottom = 0;
    for (const velkor::KeyLayout& key : velkor::KeyLayouts) {
        right = std::max(right, key.xTo + 1);
        bottom = std::max(bottom, key.yTo + 1);
    }
    setMinimumSize(right, keypadTop() + bottom);
}

// Diagnostic fields not built are hidden already.
void MainWindow::setDiagnosticControlsVisible(bool visible)
{
    if (visible == diagnosticsPanel_->isShown())
        return;
    diagnosticsPanel_->setShown(visible);
    emit stateChanged();
}

// The end request: the loop stops after this event. (QCoreApplication::quit()
// would first ask every window to close, and this one refuses.)
void MainWindow::exitProgram() { QCoreApplication::exit(0); }

// ---------------------------------------------------------------- input


void MainWindow::showMenuWindow()
{
    emit menuRequested();
    activateWindow();
    setFocus(Qt::OtherFocusReason);
}

std::string MainWindow::decimalSeparator() const { return velkor::localeDecimalSeparator(); }

// ---------------------------------------------------------------- Qt events

bool MainWindow::event(QEvent* event)
{
    // Input builds nothing: the keypad and the display need no control, and
    // a control is built when something first shows it.
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange:
#endif
        // Moved to a screen of another device pixel ratio, the window keeps
        // its size: no resize brings the canvas to the new ratio.
        keypad_->takeDevicePixelRatio();
        break;
    case QEvent::Enter:
    case QEvent::Leave:
        // Sent to the window itself, they are the keypad view's too (which
        // gets its own when the pointer comes or goes).
        QCoreApplication::sendEvent(keypad_, event);
        break;
    default:
        break;
    }
    return handled;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A right click on a key the radix lacks opens the window's menu too; a
    // disabled control hands the click on to nobody.
    if (event->type() == QEvent::ContextMenu && watched->isWidgetType() && !static_cast<QWidget*>(watched)->isEnabled()) {
        popupMenu()->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::resizeEvent(QResizeEvent*)
{
    keypad_->setGeometry(rect());
    keypad_->canvas().resize(size(), devicePixelRatioF());
    guarded([this] { applyWidthRule(); });
    // The rows are aligned against the width: they move with it at once.
    guarded([this] { refreshDisplay(); });
}

// The close button and Alt+F4 end the program as "Выход" does; the window
// itself stays until the program ends.
void MainWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    guarded([this] { exitProgram(); });
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) { QCoreApplication::sendEvent(keypad_, event); }
void MainWindow::mousePressEvent(QMouseEvent* event) { QCoreApplication::sendEvent(keypad_, event); }
void MainWindow::mouseReleaseEvent(QMouseEvent* event) { QCoreApplication::sendEvent(keypad_, event); }
void MainWindow::mouseDoubleClickEvent(QMouseEvent* event) { QCoreApplication::sendEvent(keypad_, event); }

void MainWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // A right click on the window itself opens the menu on its release
    // (mouseReleaseEvent), after the press and release handlers. A right
    // click on a control without a menu of its own, and the menu key, open
    // it here.
    event->accept();
    const QWidget* control = childAt(event->pos());
    if (event->reason() != QContextMenuEvent::Mouse || (control && control != keypad_))
        popupMenu()->popup(event->globalPos());
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // The window hears keys only while it holds the focus itself, not one
    // of its controls; the keys the memory cell slider has no use for (all
    // but the arrows, Home, End and the page keys) reach it from there.
    if (!hasFocus() && !memoryPanel_->sliderHasFocus()) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // The editing keys act as their twins on the keypad and the clipboard
    // buttons; their control characters reach the calculator no more.
    bool edited = true;
    guarded([&] { edited = handleEditingKey(*event); });
    if (edited)
        return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        guarded([this] { run(velkor::commands::plain(velkor::Action::TakeResult)); });
    // Then every typed character, as one byte: Latin-1 as it stands, any
    // other character as '?', which means nothing to the calculator.
    for (const QChar c : typedText(*event)) {
        const char byte = c.unicode() < 256 ? char(c.unicode()) : '?';
        guarded([&] { typeCharacter(byte); });
    }
}

bool MainWindow::handleEditingKey(const QKeyEvent& event)
{
    // Ctrl+C copies the answer; the copy button the typed number. The
    // chords work by the key's Latin letter in every layout.
    if (event.matches(QKeySequence::Copy) || isControlLetter(event, 'c')) {
        velkor::putOnClipboard(run(velkor::commands::plain(velkor::Action::CopyResult)).answer);
        return true;
    }
    if (event.matches(QKeySequence::Paste) || isControlLetter(event, 'v')) {
        run(velkor::pasteFromClipboard());
        return true;
    }
    if (event.modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (event.key()) {
    case Qt::Key_Backspace:
        run(velkor::commands::plain(velkor::Action::TakeBack));
        return true;
    case Qt::Key_Delete:
        pressKey(ClearEntryKey);
        return true;
    case Qt::Key_Escape:
        pressKey(ClearAllKey);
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
    keypad_->setFocusSign(byKeyboard);
}

void MainWindow::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    keypad_->setFocusSign(false);
}

// The keypad view shows once the window has asked to be mapped. A child
// shown with its window tells the accessibility of its showing before the
// window's map request, and the first such word starts Qt's bridge to the
// screen readers, which connects to the session bus (or launches one): that
// would hold up the first frame. The window itself tells of its showing
// after the map request, so the bridge starts then, as it does for any
// window without children.
void MainWindow::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    if (visible)
        keypad_->show();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!QWidget::focusWidget())
        setFocus(Qt::ActiveWindowFocusReason);
}

// ---------------------------------------------------------------- radix

namespace {
const char* const SetRadixCaption = QT_TRANSLATE_NOOP("MainWindow", "Установка системы счисления");
const char* const ConvertCaption = QT_TRANSLATE_NOOP("MainWindow", "Перевод в и-чную систему счисления");
}  // namespace

std::optional<std::int32_t> MainWindow::askRadix(const QString& caption)
{
    if (!radixPrompt_)
        return std::nullopt;
    const std::optional<std::int32_t> radix = radixPrompt_->askRadix(caption);
    // The main window gets the keyboard back, also where no window manager
    // hands it back.
    activateWindow();
    return radix;
}

// Only the base changes: the digits stay and are read in the new base.
void MainWindow::askRadixAndSwitch()
{
    if (const auto radix = askRadix(tr(SetRadixCaption)))
        run(velkor::commands::setRadix(*radix));
    // The digit keys the new radix switches on or off.
    displayAnnouncer_.announce(*this);
}

// The typed number keeps its value and is written in the new base. A
// cancelled prompt changes nothing.
void MainWindow::convertEntry()
{
    if (const auto radix = askRadix(tr(ConvertCaption)))
        run(velkor::commands::convertEntry(*radix));
}

// ---------------------------------------------------------------- wheel

namespace {
// Angle delta of one notch of a mouse wheel.
constexpr int WheelNotch = 120;
// No wheel turns further than this between two events; a larger delta is a
// device's fault and must not run the dump thousands of times.
constexpr int MostNotchesPerEvent = 10;
}  // namespace

// One notch of the wheel up or down does what clearTracesButton or
// registersTraceButton does.
void MainWindow::wheelEvent(QWheelEvent* event)
{
    event->accept();
    // The direction the wheel turned, whatever the desktop's scrolling
    // direction: up is the top of the wheel moving away from the hand.
    int delta = event->angleDelta().y();
    if (event->inverted())
        delta = -delta;
    if (delta == 0)
        return;
    delta = std::clamp(delta, -MostNotchesPerEvent * WheelNotch, MostNotchesPerEvent * WheelNotch);
    // A turn the other way starts counting afresh.
    if ((delta > 0) != (wheelRemainder_ > 0))
        wheelRemainder_ = 0;
    wheelRemainder_ += delta;
    while (wheelRemainder_ >= WheelNotch) {
        wheelRemainder_ -= WheelNotch;
        guarded([this] { diagnosticsPanel_->clearTraces(); });
    }
    while (wheelRemainder_ <= -WheelNotch) {
        wheelRemainder_ += WheelNotch;
        guarded([this] { diagnosticsPanel_->traceRegisters(); });
    }
}
