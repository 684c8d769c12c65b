// The triangle solver's window, driven through its fields and buttons, and
// its drawing read back pixel by pixel.

#include <QAccessible>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <cmath>
#include <vector>

#include "forms_fixture.h"
#include "ui/forms/fraction_calculator.h"
#include "ui/forms/graph_window.h"
#include "ui/forms/menu_window.h"
#include "ui/forms/triangle_window.h"
#include "tests/find_control.h"

using velkor::findControl;

// Failures show the texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace velkor::test {
namespace {

using TriangleWindowTest = FormsTest;

using Six = std::array<const char*, 6>;  // a, b, c, A, B, C

// The six part fields in the order a, b, c, A, B, C, and those of the second
// triangle.
std::array<QLineEdit*, 6> partFields(const TriangleWindow& window)
{
    // The position in this array is the part's number everywhere below: 0 to 2 are the sides, 3 to
    // 5 the angles facing them. Six, typeParts and bare indices such as partFields(w)[5] for angle
    // C rely on it, so a reordering here would silently pair texts with the wrong fields.
    return {findControl<QLineEdit>(window, "sideAField"), findControl<QLineEdit>(window, "sideBField"),
            findControl<QLineEdit>(window, "sideCField"), findControl<QLineEdit>(window, "angleAField"),
            findControl<QLineEdit>(window, "angleBField"), findControl<QLineEdit>(window, "angleCField")};
}

std::array<QLineEdit*, 6> secondPartFields(const TriangleWindow& window)
{
    // Same numbering as partFields, so index n names the same part in both columns. The lookup
    // goes by object name and works while the second column is hidden, which the tests of emptied
    // fields use.
    return {findControl<QLineEdit>(window, "sideASecondField"), findControl<QLineEdit>(window, "sideBSecondField"),
            findControl<QLineEdit>(window, "sideCSecondField"), findControl<QLineEdit>(window, "angleASecondField"),
            findControl<QLineEdit>(window, "angleBSecondField"), findControl<QLineEdit>(window, "angleCSecondField")};
}

// Overwrites all six fields, writing an empty string where a part is not given, so neither typed
// nor computed text from an earlier round survives. QLineEdit::setText emits textChanged but not
// textEdited; tests about a user's own edits send key clicks instead.
void typeParts(const Six& texts)
{
    const auto fields = partFields(*windows().triangleWindow());
    for (int n = 0; n < 6; ++n)
        fields[n]->setText(QString::fromUtf8(texts[n]));
}

// Presses the button the way a user would, so the click handler runs before this returns and
// callers can read fields and message at once.
void solve()
{
    QTest::mouseClick(findControl<QPushButton>(*windows().triangleWindow(), "solveButton"), Qt::LeftButton);
}

// Texts in field order, hidden fields included, so that one comparison covers a whole column and a
// failure prints both lists.
QStringList texts(const std::array<QLineEdit*, 6>& fields)
{
    QStringList texts;
    for (const QLineEdit* f : fields)
        texts << f->text();
    return texts;
}

// The counterpart of texts() for literals: an empty literal becomes an empty string, which equals
// the text of an emptied field.
QStringList expected(const Six& texts)
{
    QStringList list;
    for (const char* t : texts)
        list << QString::fromUtf8(t);
    return list;
}

// The derived values in the order perimeter, area, the three heights, the
// two radii, the two kinds.
std::vector<QLineEdit*> measureFields()
{
    TriangleWindow* w = windows().triangleWindow();
    // This order is shared with SolvedCase::measures and with the list of accessible names in the
    // first test; a field added here needs an entry at the same place in both.
    return {findControl<QLineEdit>(*w, "perimeterField"), findControl<QLineEdit>(*w, "areaField"),         findControl<QLineEdit>(*w, "heightAField"),    findControl<QLineEdit>(*w, "heightBField"),  findControl<QLineEdit>(*w, "heightCField"),
            findControl<QLineEdit>(*w, "inradiusField"),  findControl<QLineEdit>(*w, "circumradiusField"), findControl<QLineEdit>(*w, "angleKindField"),  findControl<QLineEdit>(*w, "sideKindField")};
}

std::vector<QLineEdit*> secondMeasureFields()
{
    // Repeats the order of measureFields for the second triangle, whose fields stay empty unless
    // the input allows two solutions.
    TriangleWindow* w = windows().triangleWindow();
    return {findControl<QLineEdit>(*w, "perimeterSecondField"), findControl<QLineEdit>(*w, "areaSecondField"),         findControl<QLineEdit>(*w, "heightASecondField"),
            findControl<QLineEdit>(*w, "heightBSecondField"),   findControl<QLineEdit>(*w, "heightCSecondField"),      findControl<QLineEdit>(*w, "inradiusSecondField"),
            findControl<QLineEdit>(*w, "circumradiusSecondField"), findControl<QLineEdit>(*w, "angleKindSecondField"), findControl<QLineEdit>(*w, "sideKindSecondField")};
}

QStringList texts(const std::vector<QLineEdit*>& fields)
{
    QStringList texts;
    for (const QLineEdit* f : fields)
        texts << f->text();
    return texts;
}

// Tells a computed part from a given one by the field's own palette. Background and text colour
// must both match, so a field with just one of them set does not count as computed.
bool looksComputed(const QLineEdit* field)
{
    return field->palette().color(QPalette::Base) == TriangleWindow::ComputedBase &&
           field->palette().color(QPalette::Text) == TriangleWindow::ComputedText;
}

// Checks the window before anything has been typed: names, captions and empty fields while it is
// hidden, then sizes, placement and tab order, the sizes after it has been shown with its real
// frame.
TEST_F(TriangleWindowTest, HiddenAtStartWithItsNamedControls)
{
    EXPECT_FALSE(windows().triangleWindow()->isVisible());
    EXPECT_EQ(windows().triangleWindow()->windowTitle(),
              QString::fromUtf8("Решение треугольников. Приложение к velkor-калькулятор."));

    const char* const partNames[] = {"сторона a", "сторона b", "сторона c", "угол A", "угол B", "угол C"};
    const char* const captions[] = {"Сторона a:", "Сторона b:", "Сторона c:",
                                    "Угол A, градусы:", "Угол B, градусы:", "Угол C, градусы:"};
    const QLabel* labels[] = {findControl<QLabel>(*windows().triangleWindow(), "sideALabel"),  findControl<QLabel>(*windows().triangleWindow(), "sideBLabel"),
                              findControl<QLabel>(*windows().triangleWindow(), "sideCLabel"),  findControl<QLabel>(*windows().triangleWindow(), "angleALabel"),
                              findControl<QLabel>(*windows().triangleWindow(), "angleBLabel"), findControl<QLabel>(*windows().triangleWindow(), "angleCLabel")};
    for (int n = 0; n < 6; ++n) {
        EXPECT_EQ(partFields(*windows().triangleWindow())[n]->accessibleName(), QString::fromUtf8(partNames[n]));
        EXPECT_TRUE(partFields(*windows().triangleWindow())[n]->text().isEmpty());
        EXPECT_EQ(labels[n]->text(), QString::fromUtf8(captions[n]));
        // The second column's name is the first one's with a suffix, "сторона a, второй
        // треугольник", so that a listener can tell the two fields apart.
        EXPECT_EQ(secondPartFields(*windows().triangleWindow())[n]->accessibleName(),
                  QString::fromUtf8(partNames[n]) + QString::fromUtf8(", второй треугольник"));
    }
    const char* const measureNames[] = {"периметр",
                                        "площадь",
                                        "высота к стороне a",
                                        "высота к стороне b",
                                        "высота к стороне c",
                                        "радиус вписанной окружности",
                                        "радиус описанной окружности",
                                        "вид по углам",
                                        "вид по сторонам"};
    const auto measures = measureFields();
    // The loop runs over the fields, so measureNames must have at least as many entries, nine at
    // present. Read-only is required because these values are results and not input.
    for (std::size_t r = 0; r < measures.size(); ++r) {
        EXPECT_EQ(measures[r]->accessibleName(), QString::fromUtf8(measureNames[r]));
        EXPECT_TRUE(measures[r]->isReadOnly());
    }
    EXPECT_EQ(findControl<QPushButton>(*windows().triangleWindow(), "solveButton")->text(), QString::fromUtf8("Решить"));
    EXPECT_EQ(findControl<QPushButton>(*windows().triangleWindow(), "solveButton")->accessibleName(), QString::fromUtf8("Решить"));
    EXPECT_EQ(findControl<QPushButton>(*windows().triangleWindow(), "clearButton")->text(), QString::fromUtf8("Очистить"));
    EXPECT_EQ(findControl<QPushButton>(*windows().triangleWindow(), "clearButton")->accessibleName(), QString::fromUtf8("Очистить"));
    EXPECT_EQ(findControl<TriangleDrawing>(*windows().triangleWindow(), "drawing")->accessibleName(), QString::fromUtf8("чертёж треугольника"));

    // Every control of the window has a name for a screen reader, and no
    // caption is cut or runs into the fields beside it.
    // (The controls stand on the page that the window scrolls.)
    QWidget* page = findControl<QLineEdit>(*windows().triangleWindow(), "sideAField")->parentWidget();
    // Direct children are the controls themselves; a recursive search would also bring in the
    // inner widgets that controls are built from.
    for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A control passes if it has an accessible name or if it is a label with text, since a
        // label's text serves as its name. An empty label therefore needs an explicit accessible
        // name.
        EXPECT_FALSE(control->accessibleName().isEmpty() &&
                     !(qobject_cast<QLabel*>(control) && !qobject_cast<QLabel*>(control)->text().isEmpty()))
            << control->objectName().toStdString();
        // Labels with word wrap are left out: they may be narrower than their text is long, so the
        // width test would say nothing about them.
        if (auto* label = qobject_cast<QLabel*>(control); label && !label->wordWrap()) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
            // Labels that start left of the first field are the captions, and their right edge
            // must not pass that field's left edge. Labels further right, over the columns, are
            // not measured against it.
            if (label->x() < findControl<QLineEdit>(*windows().triangleWindow(), "sideAField")->x()) {
                EXPECT_LE(label->geometry().right(), findControl<QLineEdit>(*windows().triangleWindow(), "sideAField")->x())
                    << label->objectName().toStdString();
            }
        }
    }

    // Every control inside the window, whatever frame it gets.
    showAndExpose(windows().triangleWindow());
    // Its design size, or as much of it as the screen holds with the frame.
    const QSize room = windows().triangleWindow()->screen()->availableGeometry().size() -
                       (windows().triangleWindow()->frameGeometry().size() - windows().triangleWindow()->size());
    // boundedTo takes the smaller value in each direction separately. With room for 1024 x 500 the
    // expected size is 824 x 500, so the test also holds on a screen too low for the design
    // height.
    EXPECT_EQ(windows().triangleWindow()->size(), QSize(824, 526).boundedTo(room));
    for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The controls' coordinates are relative to the page, so they are mapped into the window
        // before being compared with its rectangle.
        const QRect inWindow(control->mapTo(windows().triangleWindow(), QPoint(0, 0)), control->size());
        EXPECT_TRUE(windows().triangleWindow()->rect().contains(inWindow)) << control->objectName().toStdString();
    }

    // The six fields, then the buttons, in tab order.
    QWidget* next = findControl<QLineEdit>(*windows().triangleWindow(), "sideAField");
    // The casts give the braced list a single element type; line edits and buttons mixed would not
    // deduce one.
    for (QWidget* w : {static_cast<QWidget*>(findControl<QLineEdit>(*windows().triangleWindow(), "sideBField")), static_cast<QWidget*>(findControl<QLineEdit>(*windows().triangleWindow(), "sideCField")),
                       static_cast<QWidget*>(findControl<QLineEdit>(*windows().triangleWindow(), "angleAField")), static_cast<QWidget*>(findControl<QLineEdit>(*windows().triangleWindow(), "angleBField")),
                       static_cast<QWidget*>(findControl<QLineEdit>(*windows().triangleWindow(), "angleCField")), static_cast<QWidget*>(findControl<QPushButton>(*windows().triangleWindow(), "solveButton")),
                       static_cast<QWidget*>(findControl<QPushButton>(*windows().triangleWindow(), "clearButton"))}) {
        // nextInFocusChain gives the very next widget whether or not it accepts focus, so this
        // demands that nothing at all stands between two neighbours, which is stricter than
        // pressing Tab.
        next = next->nextInFocusChain();
        EXPECT_EQ(next, w);
    }
}

// One round of input and the complete expected window. An empty string in typed means that the
// part is not given, and the same place in shown then holds the computed text.
struct SolvedCase {
    const char* name;
    Six typed;
    Six shown;                    // the six fields after solving
    // In the order of measureFields: perimeter, area, heights to a, b and c, inradius,
    // circumradius, kind by angles, kind by sides.
    std::array<const char*, 9> measures;
    // True runs the row under a German locale, where the decimal separator is a comma both in what
    // is typed and in what is shown.
    bool commaLocale = false;
};

// The values can be checked by hand. For 3-4-5 the area is 6, the heights are 12/3 = 4, 12/4 = 3
// and 12/5 = 2.4, the inradius is 2*6/12 = 1 and the circumradius 3*4*5/(4*6) = 2.5. In the last
// row the typed angles are rounded, 36.87 for 36.8698976458: such a small disagreement is
// accepted, the fields keep what was typed, and the area still comes out as 6.
const SolvedCase SolvedCases[] = {
    {"3-4-5", {"3", "4", "5", "", "", ""}, {"3", "4", "5", "36.8698976458", "53.1301023542", "90"},
     {"12", "6", "4", "3", "2.4", "1", "2.5", "прямоугольный", "разносторонний"}},
    {"equilateral of side 2, comma", {"2", "2", "2", "", "", ""}, {"2", "2", "2", "60", "60", "60"},
     {"6", "1,73205080757", "1,73205080757", "1,73205080757", "1,73205080757", "0,57735026919", "1,15470053838",
      "остроугольный", "равносторонний"},
     true},
    {"two sides and the angle between them", {"", "3", "4", "120", "", ""},
     {"6.0827625303", "3", "4", "120", "25.2849960461", "34.7150039539"},
     {"13.0827625303", "5.19615242271", "1.70848439235", "3.46410161514", "2.59807621135", "0.794350950065",
      "3.51188458428", "тупоугольный", "разносторонний"}},
    {"two angles and a side, typed with a comma", {"", "", "2,5", "45", "45", ""},
     {"1,76776695297", "1,76776695297", "2,5", "45", "45", "90"},
     {"6,03553390593", "1,5625", "1,76776695297", "1,76776695297", "1,25", "0,517766952966", "1,25",
      "прямоугольный", "равнобедренный"},
     true},
    // Thin triangles keep every digit shown: the half-perimeter less a side
    // is not taken as a difference of nearly equal numbers.
    {"a thin triangle of sides 2, 1 and 1.0000001", {"2", "1", "1.0000001", "", "", ""},
     {"2", "1", "1.0000001", "179.963762968", "0.0181185150795", "0.0181185168914"},
     {"4.0000001", "0.000316227770062", "0.000316227770062", "0.000632455540124", "0.000632455476878",
      "0.000158113881078", "1581.13896797", "тупоугольный", "разносторонний"}},
    {"a needle of sides 1, 1 and 1e-9", {"1", "1", "1e-9", "", "", ""},
     {"1", "1", "1e-9", "89.9999999714", "89.9999999714", "5.72957795131E-8"},
     {"2.000000001", "5E-10", "1E-9", "1E-9", "1", "4.9999999975E-10", "0.5", "остроугольный", "равнобедренный"}},
    {"more given than needed, as typed", {"3", "4", "5", "36.87", "53.13", "90"},
     {"3", "4", "5", "36.87", "53.13", "90"},
     {"12", "6", "4", "3", "2.4", "1", "2.5", "прямоугольный", "разносторонний"}},
};

// Runs the rows one after another in the same window, so it also shows that a solution leaves
// nothing behind that would disturb the next one.
TEST_F(TriangleWindowTest, SolvesAndMarksTheComputedFields)
{
    for (const SolvedCase& k : SolvedCases) {
        SCOPED_TRACE(k.name);
        // Set before typing, because parsing and formatting both depend on it, and set for each
        // row, because the default is process-wide and would otherwise carry over from the row
        // before. The window has already been in use when the second row switches to the comma, so
        // it must follow a default changed later.
        QLocale::setDefault(k.commaLocale ? QLocale(QLocale::German, QLocale::Germany)
                                          : QLocale(QLocale::English, QLocale::UnitedStates));
        QTest::mouseClick(findControl<QPushButton>(*windows().triangleWindow(), "clearButton"), Qt::LeftButton);
        typeParts(k.typed);
        solve();
        EXPECT_EQ(texts(partFields(*windows().triangleWindow())), expected(k.shown));
        for (int n = 0; n < 6; ++n) {
            // The first character decides: an empty string starts with the terminating zero and
            // stands for a part to compute. In the row with six given parts no field may be
            // marked.
            const bool given = *k.typed[n] != '\0';
            EXPECT_EQ(looksComputed(partFields(*windows().triangleWindow())[n]), !given) << n;
        }
        QStringList measures;
        for (const char* m : k.measures)
            measures << QString::fromUtf8(m);
        EXPECT_EQ(texts(measureFields()), measures);
        // The window itself is not shown in this test, so isVisible() would be false whatever the
        // label's state. isVisibleTo asks whether the label would appear if the window did.
        EXPECT_FALSE(findControl<QLabel>(*windows().triangleWindow(), "secondTriangleHeader")->isVisibleTo(windows().triangleWindow()));
        EXPECT_FALSE(findControl<QLineEdit>(*windows().triangleWindow(), "angleBSecondField")->isVisibleTo(windows().triangleWindow()));
        EXPECT_FALSE(findControl<TriangleDrawing>(*windows().triangleWindow(), "drawing")->isEmpty());
    }
}

// Two sides and an angle not between them can fit two triangles. Here sin B = 10 * sin 30° / 7 =
// 0.714, so B is 45.58° or 134.42°; both leave something for C, 104.42° or 15.58°, and each C
// gives its own side c.
TEST_F(TriangleWindowTest, ShowsBothTrianglesOfTheAmbiguousCase)
{
    typeParts({"7", "10", "", "30", "", ""});
    solve();
    EXPECT_EQ(texts(partFields(*windows().triangleWindow())),
              expected({"7", "10", "13.5592335234", "30", "45.5846914028", "104.415308597"}));
    EXPECT_EQ(texts(secondPartFields(*windows().triangleWindow())),
              expected({"7", "10", "3.76127455228", "30", "134.415308597", "15.5846914028"}));
    EXPECT_TRUE(findControl<QLabel>(*windows().triangleWindow(), "secondTriangleHeader")->isVisibleTo(windows().triangleWindow()));
    EXPECT_EQ(findControl<QLabel>(*windows().triangleWindow(), "secondTriangleHeader")->text(), QString::fromUtf8("Треугольник 2"));
    // Side c and the angles B and C are what was not typed, so these are marked in both columns.
    for (int n : {2, 4, 5}) {
        EXPECT_TRUE(looksComputed(partFields(*windows().triangleWindow())[n]));
        EXPECT_TRUE(looksComputed(secondPartFields(*windows().triangleWindow())[n]));
    }
    // Side a is repeated in the second column but was given, so it does not get the computed
    // colours there either.
    EXPECT_FALSE(looksComputed(secondPartFields(*windows().triangleWindow())[0]));
    // Half of b * c * sin A: 0.5 * 10 * 13.559 * 0.5 = 33.898, and with the shorter c of 3.761 it
    // is 9.403.
    EXPECT_EQ(findControl<QLineEdit>(*windows().triangleWindow(), "areaField")->text(), QStringLiteral("33.8980838085"));
    EXPECT_EQ(findControl<QLineEdit>(*windows().triangleWindow(), "areaSecondField")->text(), QStringLiteral("9.4031863807"));
    EXPECT_EQ(findControl<QLineEdit>(*windows().triangleWindow(), "perimeterSecondField")->text(), QStringLiteral("20.7612745523"));
    for (QLineEdit* f : secondMeasureFields())
        EXPECT_TRUE(f->isVisibleTo(windows().triangleWindow()) && !f->text().isEmpty()) << f->objectName().toStdString();
    // Just a fragment is compared, so the rest of the sentence may be reworded without touching
    // this test.
    EXPECT_TRUE(findControl<QLabel>(*windows().triangleWindow(), "messageLabel")->text().contains(QString::fromUtf8("два треугольника")));

    // A triangle with one solution afterwards hides the second column again.
    QTest::mouseClick(findControl<QPushButton>(*windows().triangleWindow(), "clearButton"), Qt::LeftButton);
    // With a longer than b the second angle does not fit: sin B = 0.35 gives 20.49° or 159.51°,
    // and 159.51° + 30° already exceeds 180°.
    typeParts({"10", "7", "", "30", "", ""});
    solve();
    EXPECT_FALSE(findControl<QLabel>(*windows().triangleWindow(), "secondTriangleHeader")->isVisibleTo(windows().triangleWindow()));
    EXPECT_FALSE(findControl<QLineEdit>(*windows().triangleWindow(), "areaSecondField")->isVisibleTo(windows().triangleWindow()));
}

// Input that must not be solved and the exact message for it; a change of wording in the window
// has to be made here too.
struct RefusedCase {
    Six typed;
    const char* message;
};

// Several rows sit on a limit. Sides 1, 2, 3 are refused although 1 + 2 equals 3, because the
// triangle would be flat; 120° + 60° leaves nothing for C. With b = 10 and A = 30°, side a needs
// at least 10 * sin 30° = 5, so 3 is too short. Angle C of 80° contradicts the 90° that 3-4-5 has.
// Three sides of 1e308 overflow a double when added, and products of 1e-308 vanish to zero.
const RefusedCase RefusedCases[] = {
    {{"abc", "4", "5", "", "", ""}, "В поле «сторона a» не число."},
    {{"NaN", "4", "5", "", "", ""}, "В поле «сторона a» не число."},
    {{"3", "4", "5", "", "", "80"}, "Данные противоречат друг другу: угол C не согласуется с остальными величинами."},
    {{"1", "2", "3", "", "", ""},
     "Таких сторон у треугольника не бывает: каждая сторона должна быть меньше суммы двух других."},
    {{"", "", "", "", "", ""}, "Мало данных: введите не меньше трёх величин, среди них хотя бы одну сторону."},
    {{"", "", "", "50", "60", "70"}, "По одним углам размеры треугольника не найти: введите хотя бы одну сторону."},
    {{"3", "10", "", "30", "", ""}, "Такого треугольника нет: сторона a слишком коротка, чтобы замкнуть треугольник."},
    {{"3", "", "", "120", "60", ""}, "Сумма углов A и B должна быть меньше 180°."},
    {{"", "4", "5", "190", "", ""}, "Угол A должен быть больше 0° и меньше 180°."},
    {{"-1", "4", "5", "", "", ""}, "Сторона a должна быть больше 0."},
    {{"1e308", "1e308", "1e308", "", "", ""}, "Числа слишком велики или слишком малы: треугольник не вычислить."},
    {{"1e-308", "1e-308", "1e-308", "", "", ""}, "Числа слишком велики или слишком малы: треугольник не вычислить."},
};

// After a refusal, nothing worked out from earlier input stands beside the
// new one: the computed parts, the derived values and the drawing go; what
// the user typed stays.
TEST_F(TriangleWindowTest, RefusedInputShowsItsMessageAndTakesTheOldSolutionAway)
{
    TriangleWindow* w = windows().triangleWindow();
    // A fixed size makes the later grabs comparable pixel by pixel with this first one of the
    // untouched drawing.
    w->resize(824, 526);
    const QImage empty = findControl<TriangleDrawing>(*w, "drawing")->grab().toImage();
    // A solved triangle stands in the window before every refused input.
    for (const RefusedCase& k : RefusedCases) {
        QTest::mouseClick(findControl<QPushButton>(*w, "clearButton"), Qt::LeftButton);
        // Each refusal must have a solution to remove, or the checks for emptiness below would
        // pass without proving anything.
        typeParts({"3", "4", "5", "", "", ""});
        solve();
        ASSERT_FALSE(findControl<TriangleDrawing>(*w, "drawing")->isEmpty());

        typeParts(k.typed);
        // Read back from the fields before solving, so the later comparison shows that the refusal
        // itself changed none of the six texts.
        const QStringList typed = texts(partFields(*w));
        solve();
        EXPECT_EQ(findControl<QLabel>(*w, "messageLabel")->text(), QString::fromUtf8(k.message)) << k.typed[0];
        // Refusals are told apart by this red; a notice about edited input keeps the window's
        // normal text colour, as a later test checks.
        EXPECT_EQ(findControl<QLabel>(*w, "messageLabel")->palette().color(QPalette::WindowText), QColor(190, 0, 0));
        EXPECT_EQ(texts(partFields(*w)), typed);
        // Nine empty strings, one for each derived value.
        EXPECT_EQ(texts(measureFields()), QStringList(9, QString())) << k.typed[0];
        EXPECT_TRUE(findControl<TriangleDrawing>(*w, "drawing")->isEmpty()) << k.typed[0];
        // isEmpty() reports the drawing's state, while the image proves that no line or label of
        // the old triangle is still painted.
        EXPECT_EQ(findControl<TriangleDrawing>(*w, "drawing")->grab().toImage(), empty) << k.typed[0];
    }

    // The computed parts of the triangle before go too, and the second
    // triangle of an ambiguous case with them.
    for (const Six& before : {Six{"3", "4", "5", "", "", ""}, Six{"7", "10", "", "30", "", ""}}) {
        QTest::mouseClick(findControl<QPushButton>(*w, "clearButton"), Qt::LeftButton);
        typeParts(before);
        solve();
        // Angle C is computed in both starting cases, so one index serves as the check that the
        // solution is there.
        ASSERT_TRUE(looksComputed(partFields(*w)[5])) << before[0];
        // Changes just side a and leaves the computed texts in their fields, whereas typeParts
        // would have overwritten them. This way it is the refusal that must remove them.
        findControl<QLineEdit>(*w, "sideAField")->setText(QStringLiteral("-1"));
        solve();
        EXPECT_EQ(findControl<QLabel>(*w, "messageLabel")->palette().color(QPalette::WindowText), QColor(190, 0, 0)) << before[0];
        // In before the computed parts are empty strings, so equality demands that their fields
        // have been emptied while the other given values are kept.
        QStringList typed = expected(before);
        typed[0] = QStringLiteral("-1");
        EXPECT_EQ(texts(partFields(*w)), typed) << before[0];
        for (int n = 0; n < 6; ++n) {
            EXPECT_FALSE(looksComputed(partFields(*w)[n])) << before[0] << " part " << n;
            // Emptied as well as hidden: a text left in a hidden field would turn up again when
            // the second column is next shown.
            EXPECT_TRUE(secondPartFields(*w)[n]->text().isEmpty() && !secondPartFields(*w)[n]->isVisibleTo(w))
                << before[0] << " part " << n;
        }
        EXPECT_EQ(texts(secondMeasureFields()), QStringList(9, QString())) << before[0];
        EXPECT_FALSE(findControl<QLabel>(*w, "secondTriangleHeader")->isVisibleTo(w)) << before[0];
        EXPECT_TRUE(findControl<TriangleDrawing>(*w, "drawing")->isEmpty()) << before[0];
    }
}

// A screen reader reads the message line as its text (that it hears of each
// new message is seen on the accessibility bus).
TEST_F(TriangleWindowTest, TheMessageReadsAsItsTextAndIsAnnounced)
{
    TriangleWindow* w = windows().triangleWindow();
    showAndExpose(w);
    // 1 + 1 is less than 5, so this input is refused and the line holds an error message rather
    // than the starting hint.
    typeParts({"1", "1", "5", "", "", ""});
    solve();
    // Qt keeps the interface in its own cache and owns it, so it is not deleted here.
    QAccessibleInterface* message = QAccessible::queryAccessibleInterface(findControl<QLabel>(*w, "messageLabel"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(QAccessible::Name), findControl<QLabel>(*w, "messageLabel")->text());
    // Without this the comparison above would also hold for two empty texts.
    EXPECT_FALSE(message->text(QAccessible::Name).isEmpty());
    EXPECT_EQ(message->text(QAccessible::Description), QString::fromUtf8("сообщение"));
}

// Follows the marks through several rounds: a computed field is output until the user types into
// it, and from then on it counts as input.
TEST_F(TriangleWindowTest, SolvesAgainAfterAGivenValueIsEdited)
{
    showAndExpose(windows().triangleWindow());
    typeParts({"3", "4", "5", "", "", ""});
    solve();
    ASSERT_EQ(findControl<QLineEdit>(*windows().triangleWindow(), "angleCField")->text(), QStringLiteral("90"));

    // The user changes side c; the old computed angles are not taken as given.
    findControl<QLineEdit>(*windows().triangleWindow(), "sideCField")->selectAll();
    // Key clicks count as a user's edit and replace the selected text. Had the 90° from the first
    // round been taken as given, it would contradict the sides 3, 4, 6 and the input would be
    // refused. The right angle follows from cos C = (9 + 16 - 36) / 24, which is 117.28°.
    QTest::keyClicks(findControl<QLineEdit>(*windows().triangleWindow(), "sideCField"), QStringLiteral("6"));
    // Return inside a field must solve just as the button does.
    QTest::keyClick(findControl<QLineEdit>(*windows().triangleWindow(), "sideCField"), Qt::Key_Return);
    EXPECT_EQ(findControl<QLabel>(*windows().triangleWindow(), "messageLabel")->text(),
              QString::fromUtf8("Треугольник решён. Вычисленные величины выделены цветом."));
    EXPECT_EQ(findControl<QLineEdit>(*windows().triangleWindow(), "angleCField")->text(), QStringLiteral("117.279612736"));
    EXPECT_EQ(findControl<QLineEdit>(*windows().triangleWindow(), "sideKindField")->text(), QString::fromUtf8("разносторонний"));

    // A computed value that the user types over becomes given.
    findControl<QLineEdit>(*windows().triangleWindow(), "angleCField")->selectAll();
    QTest::keyClicks(findControl<QLineEdit>(*windows().triangleWindow(), "angleCField"), QStringLiteral("90"));
    // The mark goes with the typing itself, before solving, so solve() can tell this 90 from a
    // computed one.
    EXPECT_FALSE(looksComputed(findControl<QLineEdit>(*windows().triangleWindow(), "angleCField")));
    // The 6 typed earlier is still a given value and would contradict the right angle. Without it
    // the given parts are 3, 4 and C = 90°, from which side c becomes 5.
    findControl<QLineEdit>(*windows().triangleWindow(), "sideCField")->clear();
    solve();
    EXPECT_EQ(findControl<QLineEdit>(*windows().triangleWindow(), "sideCField")->text(), QStringLiteral("5"));
    EXPECT_EQ(findControl<QLineEdit>(*windows().triangleWindow(), "angleCField")->text(), QStringLiteral("90"));
    EXPECT_TRUE(looksComputed(findControl<QLineEdit>(*windows().triangleWindow(), "sideCField")));
}

// An edit after solving: the field typed into and what the user types.
struct EditAfterSolving {
    const char* name;
    // Index into partFields: 0 to 2 for the sides, 3 to 5 for the angles.
    int part;
    // Empty means that the field's content is deleted instead of replaced.
    const char* typed;
};

// Applied to a solved 3-4-5, where parts 0 to 2 were given and 3 to 5 computed, so changing and
// emptying are each tried on a given and on a computed field.
const EditAfterSolving EditsAfterSolving[] = {
    {"a given side changed", 0, "6"},
    {"a given side emptied", 2, ""},
    {"a computed angle typed over", 5, "60"},
    {"a computed angle emptied", 3, ""},
};

// The parts shown no longer belong to the triangle in the fields once the
// user edits one: the message no longer says that the triangle is solved,
// until the fields hold what was solved again or "Решить" solves anew.
TEST_F(TriangleWindowTest, AnEditAfterSolvingSaysThatTheResultsAreOfThePreviousTriangle)
{
    const QString solved = QString::fromUtf8("Треугольник решён. Вычисленные величины выделены цветом.");
    const QString changed = QString::fromUtf8(
        "Данные изменены: показаны величины и чертёж прежнего треугольника. Нажмите «Решить», чтобы решить заново.");
    showAndExpose(windows().triangleWindow());
    TriangleWindow* w = windows().triangleWindow();
    for (const EditAfterSolving& k : EditsAfterSolving) {
        SCOPED_TRACE(k.name);
        QTest::mouseClick(findControl<QPushButton>(*w, "clearButton"), Qt::LeftButton);
        typeParts({"3", "4", "5", "", "", ""});
        solve();
        ASSERT_EQ(findControl<QLabel>(*w, "messageLabel")->text(), solved);

        QLineEdit* field = partFields(*w)[k.part];
        // For a computed angle this is the displayed text, such as 36.8698976458 for A. Typing
        // these rounded digits again must be enough to restore the solved state.
        const QString before = field->text();
        field->setFocus();
        field->selectAll();
        // Typing an empty string sends no key at all and would leave the field unchanged, so
        // emptying needs the Delete key on the selection.
        if (*k.typed == '\0')
            QTest::keyClick(field, Qt::Key_Delete);
        else
            QTest::keyClicks(field, QString::fromUtf8(k.typed));
        // The notice appears with the edit alone; solve() has not been called in between.
        EXPECT_EQ(findControl<QLabel>(*w, "messageLabel")->text(), changed);
        EXPECT_EQ(findControl<QLabel>(*w, "messageLabel")->palette().color(QPalette::WindowText),
                  w->palette().color(QPalette::WindowText));
        EXPECT_EQ(findControl<QLineEdit>(*w, "perimeterField")->text(), QStringLiteral("12"));  // still the old triangle's

        // Typed back as it was, the solution belongs to the fields again.
        field->selectAll();
        // The text passes through incomplete states on the way, such as "36." for angle A, and the
        // message is checked once the last character is in.
        QTest::keyClicks(field, before);
        EXPECT_EQ(findControl<QLabel>(*w, "messageLabel")->text(), solved);
    }

    // Solved anew, the message is that of the new triangle.
    QTest::mouseClick(findControl<QPushButton>(*w, "clearButton"), Qt::LeftButton);
    typeParts({"3", "4", "5", "", "", ""});
    solve();
    findControl<QLineEdit>(*w, "sideAField")->selectAll();
    QTest::keyClicks(findControl<QLineEdit>(*w, "sideAField"), QStringLiteral("6"));
    ASSERT_EQ(findControl<QLabel>(*w, "messageLabel")->text(), changed);
    solve();
    EXPECT_EQ(findControl<QLabel>(*w, "messageLabel")->text(), solved);
    // 6 + 4 + 5: the old angles still standing in the fields were not used as given values.
    EXPECT_EQ(findControl<QLineEdit>(*w, "perimeterField")->text(), QStringLiteral("15"));

    // Emptied by "Очистить", the window shows its hint again, and what is
    // typed next changes it no more.
    QTest::mouseClick(findControl<QPushButton>(*w, "clearButton"), Qt::LeftButton);
    // After clearing there is no earlier solution on display, so a first digit has nothing to make
    // outdated and the hint stays.
    QTest::keyClicks(findControl<QLineEdit>(*w, "sideAField"), QStringLiteral("3"));
    EXPECT_EQ(findControl<QLabel>(*w, "messageLabel")->text(),
              QString::fromUtf8("Введите три величины, среди них хотя бы одну сторону, и нажмите «Решить»."));
}

TEST_F(TriangleWindowTest, ClearEmptiesEveryField)
{
    // The ambiguous case fills both columns, so clearing is tested on the second triangle's fields
    // as well.
    typeParts({"7", "10", "", "30", "", ""});
    solve();
    QTest::mouseClick(findControl<QPushButton>(*windows().triangleWindow(), "clearButton"), Qt::LeftButton);
    // Searches all levels of the window instead of naming fields, so a line edit added later is
    // covered too, derived values included.
    for (QLineEdit* f : windows().triangleWindow()->findChildren<QLineEdit*>()) {
        EXPECT_TRUE(f->text().isEmpty()) << f->objectName().toStdString();
        EXPECT_FALSE(looksComputed(f)) << f->objectName().toStdString();
    }
    EXPECT_TRUE(findControl<TriangleDrawing>(*windows().triangleWindow(), "drawing")->isEmpty());
    EXPECT_FALSE(findControl<QLabel>(*windows().triangleWindow(), "secondTriangleHeader")->isVisibleTo(windows().triangleWindow()));
    EXPECT_EQ(findControl<QLabel>(*windows().triangleWindow(), "messageLabel")->text(),
              QString::fromUtf8("Введите три величины, среди них хотя бы одну сторону, и нажмите «Решить»."));
}

// One window object lives through opening, closing and opening again; closing just hides it, which
// is why place, input and results can be compared afterwards.
TEST_F(TriangleWindowTest, TheMenuButtonOpensItAndItsCloseButtonHidesItKeepingItsContents)
{
    showAndExpose(windows().menuWindow());
    ASSERT_FALSE(windows().triangleWindow()->isVisible());
    QTest::mouseClick(findControl<QPushButton>(*windows().menuWindow(), "trianglesButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows().triangleWindow()));
    EXPECT_TRUE(windows().menuWindow()->isVisible());
    // The button must not open the neighbouring windows along with its own.
    for (QWidget* w : {static_cast<QWidget*>(windows().graphWindow()), static_cast<QWidget*>(windows().fractionCalculator())})
        EXPECT_FALSE(w->isVisible());

    typeParts({"3", "4", "5", "", "", ""});
    solve();
    windows().triangleWindow()->move(260, 170);
    // The window system may carry out a move some time after the call, so the position is awaited
    // before it is recorded as the place to return to.
    EXPECT_TRUE(eventually([] { return windows().triangleWindow()->pos() == QPoint(260, 170); }));
    const QRect place = windows().triangleWindow()->geometry();

    windows().triangleWindow()->close();
    EXPECT_FALSE(windows().triangleWindow()->isVisible());
    QTest::mouseClick(findControl<QPushButton>(*windows().menuWindow(), "trianglesButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows().triangleWindow()));
    // Compares position and size without the frame, so the window must come back where the user
    // left it and not at a default place.
    EXPECT_EQ(windows().triangleWindow()->geometry(), place);
    EXPECT_EQ(findControl<QLineEdit>(*windows().triangleWindow(), "angleAField")->text(), QStringLiteral("36.8698976458"));
    EXPECT_EQ(findControl<QLineEdit>(*windows().triangleWindow(), "areaField")->text(), QStringLiteral("6"));
    EXPECT_FALSE(findControl<TriangleDrawing>(*windows().triangleWindow(), "drawing")->isEmpty());

    // A second press on the open window keeps it as it is.
    QTest::mouseClick(findControl<QPushButton>(*windows().menuWindow(), "trianglesButton"), Qt::LeftButton);
    EXPECT_TRUE(windows().triangleWindow()->isVisible());
    EXPECT_EQ(findControl<QLineEdit>(*windows().triangleWindow(), "sideAField")->text(), QStringLiteral("3"));
}

// Where the vertices of the 3-4-5 triangle must be: A at the left end of
// side c, B at its right end, C above, 3.2 along and 2.4 up, the whole drawn
// to scale as large as the drawing allows less its margin, and centred.
std::array<QPointF, 3> expected345(QSize size)
{
    const double m = TriangleDrawing::Margin;
    // The tighter direction decides. With 500 x 120 pixels left inside the margins the candidates
    // are 500/5 = 100 and 120/2.4 = 50; 50 is taken and the triangle becomes 250 wide and 120
    // high.
    const double scale = std::min((size.width() - 2 * m) / 5.0, (size.height() - 2 * m) / 2.4);
    const double left = (size.width() - 5 * scale) / 2;
    // y grows downwards, so the base lies half the triangle's height below the middle. In a
    // drawing 200 high at scale 50 it is (200 + 120) / 2 = 160, and C is at 160 - 120 = 40.
    const double base = (size.height() + 2.4 * scale) / 2;
    return {QPointF(left, base), QPointF(left + 5 * scale, base), QPointF(left + 3.2 * scale, base - 2.4 * scale)};
}

QColor pixelAt(const QImage& image, QPointF p)
{
    // Takes the pixel that contains the point: (10.7, 4.2) reads column 10, row 4. Rounding would
    // move to the neighbouring pixel half of the time and miss a thin line.
    return image.pixelColor(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
}

// Works out the vertices independently in expected345 and then looks at the painted image, so an
// error in the drawing's own geometry cannot hide behind itself.
TEST_F(TriangleWindowTest, DrawsTheTriangleToScaleWithItsVerticesAtTheirPixels)
{
    showAndExpose(windows().triangleWindow());
    typeParts({"3", "4", "5", "", "", ""});
    solve();

    // A default QSize is invalid, so the first round keeps the size the window opened with; the
    // others make it larger and then narrow.
    for (const QSize windowSize : {QSize(), QSize(1000, 700), QSize(600, 560)}) {
        if (windowSize.isValid())
            windows().triangleWindow()->resize(windowSize);
        const QSize size = findControl<TriangleDrawing>(*windows().triangleWindow(), "drawing")->size();
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        // QRect::right() is the last column inside the rectangle. In a window 824 wide it must be
        // 815, which leaves eight free columns, and it has to follow each resize.
        EXPECT_EQ(findControl<TriangleDrawing>(*windows().triangleWindow(), "drawing")->geometry().right(), windows().triangleWindow()->width() - 9);
        const QImage image = findControl<TriangleDrawing>(*windows().triangleWindow(), "drawing")->grab().toImage();
        // A grab is measured in device pixels. The points below are in widget coordinates, so they
        // can be used on the image just when the two sizes agree; otherwise the test stops here.
        ASSERT_EQ(image.size(), size);
        const auto at = expected345(size);
        for (int v = 0; v < 3; ++v) {
            EXPECT_EQ(pixelAt(image, at[v]), TriangleDrawing::FirstOutline) << "vertex " << v;
            // Just outside every corner, away from the middle: the paper.
            const QPointF centre = (at[0] + at[1] + at[2]) / 3;
            const QPointF d = at[v] - centre;
            // Six pixels further out on the line from the centroid through the vertex; dividing by
            // the length makes the distance independent of the triangle's size.
            const QPointF outside = at[v] + d * (6 / std::hypot(d.x(), d.y()));
            EXPECT_EQ(pixelAt(image, outside), TriangleDrawing::Background) << "outside vertex " << v;
        }
        // The centroid lies inside the triangle, well away from its outline, so it must show the
        // fill.
        EXPECT_EQ(pixelAt(image, (at[0] + at[1] + at[2]) / 3), TriangleDrawing::FirstFill);
        // The labels: dark letters near each vertex.
        for (int v = 0; v < 3; ++v) {
            const QPointF centre = (at[0] + at[1] + at[2]) / 3;
            const QPointF d = at[v] - centre;
            // The letter is expected around a point 16 pixels beyond the vertex, in the same
            // outward direction.
            const QPointF label = at[v] + d * (16 / std::hypot(d.x(), d.y()));
            int ink = 0;
            // Counts pixels that differ from the paper in a box of 13 x 15. Its corners are about
            // 9.2 pixels from the middle, so the vertex, 16 away, is not inside and cannot be
            // counted as part of the letter.
            for (int dx = -6; dx <= 6; ++dx)
                for (int dy = -7; dy <= 7; ++dy)
                    ink += pixelAt(image, label + QPointF(dx, dy)) != TriangleDrawing::Background;
            EXPECT_GT(ink, 5) << "label of vertex " << v;
        }
        // A repaint draws the same picture.
        findControl<TriangleDrawing>(*windows().triangleWindow(), "drawing")->repaint();
        EXPECT_EQ(findControl<TriangleDrawing>(*windows().triangleWindow(), "drawing")->grab().toImage(), image);
    }
}

// Uses the drawing's own vertex positions for both triangles, in the order A, B, C, and checks
// their relation to each other before looking at colours.
TEST_F(TriangleWindowTest, DrawsBothTrianglesOfTheAmbiguousCaseSharingTwoVertices)
{
    showAndExpose(windows().triangleWindow());
    typeParts({"7", "10", "", "30", "", ""});
    solve();
    const QImage image = findControl<TriangleDrawing>(*windows().triangleWindow(), "drawing")->grab().toImage();
    const auto first = findControl<TriangleDrawing>(*windows().triangleWindow(), "drawing")->vertexPixels(0);
    const auto second = findControl<TriangleDrawing>(*windows().triangleWindow(), "drawing")->vertexPixels(1);
    // A and C are the ends of the given side b, so they must coincide exactly and not merely fall
    // on the same pixel.
    EXPECT_EQ(first[0], second[0]);
    EXPECT_EQ(first[2], second[2]);
    // B of the second triangle lies on side c of the first, 3.76 of 13.56
    // along it from A.
    EXPECT_NEAR(second[1].y(), first[0].y(), 1e-9);
    // Both triangles share one scale, so the distances from A stand in the ratio of the two sides
    // c, about 0.277. The narrow tolerance works because the positions are not rounded to pixels.
    EXPECT_NEAR((second[1].x() - first[0].x()) / (first[1].x() - first[0].x()), 3.761274552278027 / 13.559233523410743,
                1e-9);
    // This vertex lies on side c of the first triangle, so the second outline has to be painted
    // over the first.
    EXPECT_EQ(pixelAt(image, second[1]), TriangleDrawing::SecondOutline);
    EXPECT_EQ(pixelAt(image, first[1]), TriangleDrawing::FirstOutline);

    // The shared side b is drawn once, in the first triangle's colour; the
    // second triangle's own sides a and c are dashed in its colour.
    auto reddish = [&](QPointF around) {
        int count = 0;
        for (int dx = -3; dx <= 3; ++dx)
            for (int dy = -3; dy <= 3; ++dy) {
                const QColor c = pixelAt(image, around + QPointF(dx, dy));
                // Counts pixels with strong red and little blue in a 7 x 7 square. Thresholds
                // instead of an exact colour let the softened edges of a slanting line count too.
                count += c.red() > 120 && c.blue() < 100;
            }
        return count;
    };
    // Zero is required at the middle of side b: if the second triangle drew its own copy of that
    // side, its colour would show here.
    EXPECT_EQ(reddish((first[0] + first[2]) / 2), 0);
    EXPECT_GT(reddish(second[1] + (second[2] - second[1]) * 0.3), 0);
    // Adds up two places on different sides, since a single sample of a dashed line may fall into
    // a gap.
    EXPECT_GT(reddish(second[1] + (second[2] - second[1]) * 0.7) + reddish((second[0] + second[1]) / 2), 0);
}

}  // namespace
}  // namespace velkor::test
