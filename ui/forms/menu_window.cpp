/*
 * Shows a frameless column of buttons that leads to the program's secondary windows, its help and
 * about texts, and its exit. One static table both creates the buttons and cuts the window's
 * shape, so the two stay in step. The fraction, graph and triangle buttons ask FormWindows for a
 * window at each click and bring it to the front, while help and about share one box that is
 * refilled each time. The tape and the forgetting of saved state are announced by signals, and the
 * work is left to whoever is connected. placeBesideMainWindow() sets the position from rectangles
 * its caller supplies.
 */
#include "ui/forms/menu_window.h"

#include <QCoreApplication>
#include <QScreen>
#include <QRegion>

#include <algorithm>
#include <array>
#include <initializer_list>

#include "ui/common/error_report.h"
#include "ui/common/window_behaviour.h"
#include "ui/forms/form_windows.h"
#include "ui/forms/about_box.h"
#include "ui/common/window_support.h"
#include "ui/forms/fraction_calculator.h"
#include "ui/forms/graph_window.h"
#include "ui/forms/triangle_window.h"

namespace {

using Row = velkor::widgets::ControlRow<MenuWindow, QPushButton>;

// In tab order.
}  // namespace

// A global struct, since the window befriends that name to open its private button pointers to the
// table. The constructor reads the rows twice: to build the buttons and to form the mask.
struct MenuWindowControls {
    static std::span<const Row> rows()
    {
        // Row order decides the tab order, not the place on screen: the exit button comes first
        // here but stands lowest, at y 280. The tops are 32 pixels apart and the buttons 25 high,
        // which leaves gaps of 7 pixels. A new button needs a row here, a larger array size and an
        // entry in the constructor's click list.
        static const std::array<Row, 9> controls{{
            {&MenuWindow::exitButton_, "exitButton", {40, 280, 97, 25}, QT_TRANSLATE_NOOP("MenuWindow", "Выход"), 13},
            {&MenuWindow::fractionsButton_, "fractionsButton", {40, 24, 97, 25}, QT_TRANSLATE_NOOP("MenuWindow", "Дроби"), 13},
            {&MenuWindow::graphsButton_, "graphsButton", {40, 88, 97, 25}, QT_TRANSLATE_NOOP("MenuWindow", "Графики"), 13},
            {&MenuWindow::trianglesButton_, "trianglesButton", {40, 56, 99, 25}, QT_TRANSLATE_NOOP("MenuWindow", "Треугольники"), 13},
            {&MenuWindow::tapeButton_, "tapeButton", {40, 120, 97, 25}, QT_TRANSLATE_NOOP("MenuWindow", "Лента"), 13},
            {&MenuWindow::helpButton_, "helpButton", {40, 152, 97, 25}, QT_TRANSLATE_NOOP("MenuWindow", "Помощь"), 13},
            {&MenuWindow::aboutButton_, "aboutButton", {40, 184, 97, 25}, QT_TRANSLATE_NOOP("MenuWindow", "О программе..."), 0},
            {&MenuWindow::cancelButton_, "cancelButton", {40, 216, 97, 25}, QT_TRANSLATE_NOOP("MenuWindow", "Отмена"), 13},
            {&MenuWindow::forgetButton_, "forgetButton", {40, 248, 160, 25}, QT_TRANSLATE_NOOP("MenuWindow", "Забыть сохранённое"), 13},
        }};
        return controls;
    }
};

namespace {

// Marked here and translated in askToForget(). The context "MenuWindow" has to match the class
// whose tr() does the lookup, and the joined literal is the lookup key, so changing the wording
// detaches existing translations.
const char* const ForgetQuestion = QT_TRANSLATE_NOOP(
    "MenuWindow", "Забыть сохранённое? Память, лента, основание, вид калькулятора и места окон при следующем "
                  "запуске будут такими, как при первом.");

// The help text, a paragraph a line.
const char* const HelpLines[] = {
    QT_TRANSLATE_NOOP("MenuWindow",
                      "Красивый velkor-калькулятор. Версия 2.0 и выше."),
    "",
    QT_TRANSLATE_NOOP("MenuWindow",
                      "ТРИ СТРОКИ. Верхняя строка — последнее число, отправленное в вычисление, со знаком его действия справа; "
                      "средняя — число, которое вы набираете; нижняя — результат. Результат пересчитывается после каждой клавиши. "
                      "Число, которому не хватает ширины окна, показано целиком, уменьшенным. Маленькое число справа у нижней "
                      "строки — текущее основание системы счисления."),
    "",
    QT_TRANSLATE_NOOP("MenuWindow",
                      "ЦЕПОЧКА ДЕЙСТВИЙ. Действия выполняются слева направо, по мере набора, без старшинства умножения и деления: "
                      "2 + 3 × 4 = 20 (сначала 2 + 3 = 5, затем 5 × 4 = 20), а не 14. «=» заканчивает вычисление и пишет его "
                      "строкой на ленту; следующая цифра начинает новое число, а действие продолжает от результата. Enter (или "
                      "P) тоже заканчивает вычисление, делает результат новым набираемым числом и начинает цепочку заново. CE стирает набираемое число, «Сброс» — всё."),
    "",
    QT_TRANSLATE_NOOP("MenuWindow",
                      "ОСНОВАНИЯ И БУКВЕННЫЕ ЦИФРЫ. Калькулятор считает в любой системе счисления от 2 до 30. Цифры больше 9 — "
                      "буквы от a (10) до t (29). Клавиша «Основание» открывает клавиши A–T и две кнопки: «Ввести систему "
                      "счисления» меняет только основание (набранные цифры остаются и читаются в новом основании), «Перевести» "
                      "записывает набранное число в новом основании. Цифры, которых в текущем основании нет, не действуют и видны бледными."),
    "",
    QT_TRANSLATE_NOOP("MenuWindow",
                      "ПАНЕЛИ. «Функции» открывает «Корень», «Квадрат», sin, cos, tg, ctg (в градусах или радианах, можно "
                      "обратные), pi, log, ln, 1/x, «Остаток от деления», «Целая часть», «Скопировать в буфер» и «Скопировать "
                      "из буфера» (число десятичной записью), «Побитовые» и «Управление памятью»; нажатая ещё раз, прячет все "
                      "панели. «Побитовые» открывает НЕ, ИЛИ, нИЛИ, И и сдвиг над целыми частями чисел. Растяните окно, чтобы "
                      "увидеть больше: панель появляется, когда окно вмещает её целиком — от 689 точек функции вместе с "
                      "дополнительными и побитовая панель, от 833 точек редактор цепочки. Меньше клавиатуры и строк окно "
                      "не становится. "
                      "Правый щелчок по окну открывает меню: «Подсчёт», число строк на экране (1, 2 или 3), «Обложка» (выбор "
                      "обложки из найденных), «Очистить ввод», служебные поля, ленту, выход и последний логарифм."),
    "",
    QT_TRANSLATE_NOOP("MenuWindow",
                      "ЯЧЕЙКИ ПАМЯТИ. Их пятьдесят, ползунок (мышью или стрелками) выбирает ячейку, поле под ним показывает её число: «Запомнить» кладёт в неё набираемое число, "
                      "«Прибавить» прибавляет его к ней, «Вспомнить» делает её число набираемым, «Очистить» обнуляет все ячейки."),
    "",
    QT_TRANSLATE_NOOP("MenuWindow",
                      "РЕДАКТОР ЦЕПОЧКИ. «Показать память» выписывает отложенные действия, по одному в строке, и результат. «Изменить действие» заменяет действие "
                      "на столько шагов назад, сколько указано в поле «Шагов назад»: нажмите кнопку, затем клавишу нового действия."),
    "",
    QT_TRANSLATE_NOOP("MenuWindow",
                      "КЛАВИАТУРА (когда окно калькулятора активно): 0–9 и a–t — цифры; точка — десятичная точка; + - * / — "
                      "действия; = — закончить вычисление; Enter или P — взять результат; Backspace — стереть последнюю цифру; Delete — "
                      "как CE; Escape или C — как «Сброс»; Z — смена знака; M — меню; Ctrl+C и Ctrl+V — скопировать и вставить "
                      "число; F2 — «Функции»; F3 — «Основание»; F4 — лента; Tab — от кнопки к кнопке."),
    "",
    QT_TRANSLATE_NOOP("MenuWindow",
                      "МЕНЮ. Клавиша «Меню» открывает рядом с калькулятором кнопки: «Дроби» (действия с обыкновенными дробями), "
                      "«Треугольники» (решение треугольников), «Графики» (графики функций), «Лента» (лента вычислений: "
                      "законченные вычисления по строке; Enter или двойной щелчок по строке берёт её результат), «Помощь», "
                      "«О программе...», «Отмена» (спрятать меню), «Забыть сохранённое» и «Выход». Кнопка закрытия окна "
                      "калькулятора и Alt+F4 заканчивают работу, как «Выход»."),
    "",
    QT_TRANSLATE_NOOP("MenuWindow",
                      "СОХРАНЕНИЕ. Калькулятор помнит от запуска к запуску ячейки памяти, ленту, основание, единицу углов, "
                      "вид, открытые панели, обложку, места окон и начатое вычисление. «Забыть сохранённое» (после "
                      "вопроса) стирает сохранённое, ленту и ячейки памяти: следующий запуск будет как первый."),
    "",
    QT_TRANSLATE_NOOP("MenuWindow",
                      "ОБЛОЖКИ. Клавиши и цифры экрана — рисунки BMP в папках but и cif. Калькулятор берёт их из папки, в "
                      "которой его запустили, иначе из установленной обложки (share/velkor-calc), иначе из папки, названной в "
                      "переменной окружения VELKOR_SKIN_DIR. Чтобы сделать свою обложку, скопируйте but и cif в свою папку, "
                      "запустите калькулятор из неё и меняйте рисунки в любом редакторе: калькулятор показывает изменения сам."),
};

// Accepts null, because FormWindows may answer that there is no such window; the click then does
// nothing.
void showAndRaise(QWidget* window)
{
    if (!window)
        return;
    // A window minimised through the window manager comes back as it was.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    // show() alone changes nothing for a window that is already visible behind others, hence the
    // raise and the request for keyboard focus after it.
    window->show();
    window->raise();
    window->activateWindow();
}

// The help and about box shows one text at a time: its caption and memo are
// replaced before every showing.
void showInAboutBox(AboutBox* aboutBox, AboutBox::Content content, const QString& caption,
                    const QList<QString>& lines)
{
    if (!aboutBox)
        return;
    aboutBox->setContent(content);
    aboutBox->setWindowTitle(caption);
    aboutBox->setLines(lines);
    // Returns when the user closes the box, so whatever this showing needs must be set above.
    aboutBox->exec();
}

}  // namespace

MenuWindow::MenuWindow(velkor::FormWindows& windows, QWidget* parent) : QWidget(parent), windows_(windows)
{
    // Without a frame there is no title bar to drag or close the window by, which is why the menu
    // has its own cancel button.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(tr("Меню и настройки"));
    setFont(velkor::widgets::pixelFont(QStringLiteral("Comic Sans MS"), 11));
    // Starts from the current palette, so the roles not set here keep their colours. The buttons,
    // being children, inherit the dark blue text.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, QColor(0, 0, 128));
    colours.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    setPalette(colours);
    setAutoFillBackground(true);
    // Must enclose every row of the table, or a button would be cut off: the lowest ends at 280 +
    // 25 = 305 and the widest at 40 + 160 = 200.
    setFixedSize(278, 357);
    // A starting place; placeBesideMainWindow() replaces it.
    move(721, 182);

    velkor::widgets::buildControls(this, MenuWindowControls::rows());

    // White is transparent: only the buttons are part of the window.
    QRegion buttons;
    // Takes the places from the table rather than from the buttons, so a new row extends the shape
    // by itself. Between "Дроби" (y 24 to 48) and "Треугольники" (from y 56) the rows 49 to 55
    // stay outside the region.
    for (const Row& row : MenuWindowControls::rows())
        buttons += row.place;
    // Outside the mask nothing is painted, and a mouse click there does not reach this window.
    setMask(buttons);

    // Needs the pointers that buildControls() has filled. Each handler takes no argument and
    // returns nothing, so they all fit one list.
    velkor::widgets::connectClicks<MenuWindow>(this, {
        {exitButton_, &MenuWindow::exitProgram},
        {fractionsButton_, &MenuWindow::showFractionCalculator},
        {graphsButton_, &MenuWindow::showGraphWindow},
        {trianglesButton_, &MenuWindow::showTriangleSolver},
        {tapeButton_, &MenuWindow::showTape},
        {helpButton_, &MenuWindow::showHelp},
        {aboutButton_, &MenuWindow::showAbout},
        {cancelButton_, &MenuWindow::hideMenu},
        {forgetButton_, &MenuWindow::askToForget},
    });
}

// Flush against the main window's right outer edge, top-aligned; against its
// left edge instead when the screen's free area has no room at the right;
// inside the area's right edge, over the main window, when it has room on
// neither side (a maximised main window).
void MenuWindow::placeBesideMainWindow(const QRect& mainOuter, const QRect& rows)
{
    // The whole rectangle counts, masked parts included. The buttons start 40 pixels in, so they
    // appear that far from the main window's edge even when the two rectangles touch.
    const QSize outer = frameGeometry().size();
    // Left plus width is the first column past the window, whereas QRect::right() is one less: for
    // left 100 and width 500 the menu starts at 600, not 599.
    QPoint place(mainOuter.left() + mainOuter.width(), mainOuter.top());
    // With no screen found, the place at the right is used unchecked.
    if (const QScreen* screen = velkor::widgets::screenAround(mainOuter, this)) {
        const QRect area = screen->availableGeometry();
        const int areaEnd = area.left() + area.width();
        // With an area from 0 to 1920 and a menu 278 wide, a main window at 1500 with width 400
        // gives 1900 + 278 = 2178, too far, so the menu goes left to 1500 - 278 = 1222. A main
        // window filling the area gives -278 at the left, so the menu ends up at 1920 - 278 =
        // 1642.
        if (place.x() + outer.width() > areaEnd) {
            place.setX(mainOuter.left() - outer.width());
            if (place.x() < area.left())
                place.setX(areaEnd - outer.width());
        }
        // If the menu would cover the given rows, it moves down to just below them, but no lower
        // than lets it end inside the area. With rows ending at y 199, a menu 357 high and an area
        // from 0 to 1080, that is min(200, 723) = 200. In an area 500 high it is 143, and the menu
        // still overlaps the rows; in one 300 high the limit is -57, and the area's top wins. Both
        // rectangles must be in screen coordinates.
        if (QRect(place, outer).intersects(rows))
            place.setY(std::max(area.top(), std::min(rows.bottom() + 1, area.bottom() + 1 - outer.height())));
    }
    // move() places the outer corner, matching the frameGeometry() size used above.
    move(place);
}

// "Выход": the loop stops after this click and the program ends with 0.
// exit() rather than quit(): quit() first asks every window to close, and the
// main window refuses.
void MenuWindow::exitProgram()
{
    QCoreApplication::exit(0);
}

// The window is asked for at each click instead of being kept here, so this class holds no pointer
// that could go stale.
void MenuWindow::showFractionCalculator()
{
    showAndRaise(windows_.fractionCalculator());
}

void MenuWindow::showGraphWindow()
{
    showAndRaise(windows_.graphWindow());
}

void MenuWindow::showTriangleSolver()
{
    showAndRaise(windows_.triangleWindow());
}

// FormWindows has no question for the tape, so the request leaves as a signal and this class needs
// no knowledge of how the tape is shown.
void MenuWindow::showTape()
{
    emit tapeRequested();
}

// Erases nothing itself: the signal goes out after the user has confirmed, and a refusal leaves
// everything as it was.
void MenuWindow::askToForget()
{
    if (velkor::widgets::confirmedByUser(this, tr("Меню и настройки"), tr(ForgetQuestion), tr("Забыть"), tr("Отмена"),
                                         QStringLiteral("forgetQuestionBox")))
        emit forgetRequested();
}

void MenuWindow::showHelp()
{
    QList<QString> lines;
    // An empty entry in the table is a blank line between paragraphs and is added as an empty
    // string, without a translation lookup. The list is rebuilt at every call, so it follows the
    // translation in force at that moment.
    for (const char* line : HelpLines)
        lines << (*line ? tr(line) : QString());
    showInAboutBox(windows_.aboutBox(), AboutBox::Content::Help,
                   tr("О программе и её замечательном и неповторимом авторе"), lines);
}

// Uses the same caption as showHelp(); what differs is the content kind and the lines.
void MenuWindow::showAbout()
{
    showInAboutBox(windows_.aboutBox(), AboutBox::Content::About,
                   tr("О программе и её замечательном и неповторимом авторе"),
                       {
                           tr("Автор: команда velkor-calc."),
                           tr("Написан на C++ с Qt для Linux."),
                           tr("Красивенький калькулятор с различными функциями"),
                           tr("    Версия 2.0 или выше"),
                       });
}

// Hides rather than closes, so no close event is sent and the buttons, the mask and the position
// are kept for the next showing.
void MenuWindow::hideMenu()
{
    hide();
}
