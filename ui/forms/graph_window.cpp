#include "ui/forms/graph_window.h"

#include <QImage>
#include <QLocale>
#include <QPixmap>
#include <QStringList>

#include <limits>
#include <string>

#include "app/error_report.h"
#include "app/window_refs.h"
#include "engine/text_forms.h"
#include "ui/forms/field_window.h"
#include "ui/forms/plot_settings_dialog.h"
#include "ui/common/window_support.h"
#include "ui/common/decimal_separator.h"

namespace velkor {
static_assert(GraphCoefficientCount == plot::CoefficientCount);
std::array<double, GraphCoefficientCount> GraphCoefficients{};
}  // namespace velkor

namespace {

using Row = velkor::widgets::ControlRow<TForm3, QLabel, QPushButton, QLineEdit, QPlainTextEdit>;

const std::array<Row, 13> GraphControls{{
    {&TForm3::Tocka, "Tocka", {40, 8, 17, 17}},
    {&TForm3::Button1, "Button1", {24, 48, 75, 25}, "Поле"},
    {&TForm3::Button3, "Button3", {24, 72, 75, 25}, "Размеры"},
    {&TForm3::Edit1, "Edit1", {24, 120, 121, 21}, "Edit1"},
    {&TForm3::Memo1, "Memo1", {232, 0, 193, 73}, "Memo1"},
    {&TForm3::Button5, "Button5", {248, 88, 97, 25}, "Очистить поле"},
    {&TForm3::Button6, "Button6", {352, 88, 83, 25}, "Ввести коэф."},
    {&TForm3::Button4, "Button4", {248, 120, 185, 25}, "Рисовать выбранную функцию:"},
    {&TForm3::Label1, "Label1", {456, 120, 75, 20}, "Линейная", 16},
    {&TForm3::Label2, "Label2", {528, 24, 81, 13}, "Коэффициенты:"},
    {&TForm3::Edit2, "Edit2", {512, 40, 121, 21}, "10;15"},
    {&TForm3::Button2, "Button2", {624, 112, 75, 25}, "Настройки"},
    {&TForm3::Edit3, "Edit3", {152, 168, 529, 21}, ""},
}};

// A 2 x 2 picture with one black point at its top left.
QPixmap PlotPoint()
{
    QImage point(2, 2, QImage::Format_RGB32);
    point.fill(Qt::white);
    point.setPixelColor(0, 0, Qt::black);
    return QPixmap::fromImage(point);
}

}  // namespace

TForm3::TForm3(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(Qt::Window);
    setWindowTitle(QString::fromUtf8("Графики функций"));
    setFont(velkor::widgets::PixelFont(QStringLiteral("MS Sans Serif"), 11));
    move(197, 121);
    velkor::widgets::KeepOuterSize(this, QSize(734, 253));

    velkor::widgets::BuildControls(this, std::span<const Row>(GraphControls));
    Tocka->setPixmap(PlotPoint());
    Tocka->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The list only grows; the usual 32767 characters would cut off the
    // newest values after some 800 uses.
    Edit3->setMaxLength(std::numeric_limits<int>::max());

    velkor::widgets::OnClick(Button1, [this] { Button1Click(); });
    velkor::widgets::OnClick(Button3, [this] { Button3Click(); });
    velkor::widgets::OnClick(Button5, [this] { Button5Click(); });
    velkor::widgets::OnClick(Button6, [this] { Button6Click(); });
    velkor::widgets::OnClick(Button4, [this] { DrawSelectedFunction(); });
    velkor::widgets::OnClick(Button2, [this] { OpenSettings(); });

    settingsDialog = new PlotSettingsDialog(this);
}

// The field hangs under this window, exactly as wide (outer widths); its
// height is the user's.
void TForm3::PlaceFieldUnder(const QRect& graph)
{
    if (!Form4)
        return;
    const int fieldFrameWidth = Form4->frameGeometry().width() - Form4->width();
    Form4->resize(graph.width() - fieldFrameWidth, Form4->height());
    Form4->move(graph.left(), graph.top() + graph.height());
}

void TForm3::Button1Click()
{
    if (Form4->isVisible())
        Form4->hide();
    else
        Form4->show();
}

// No border, or a sizeable one with a title bar. Changing the flags hides
// the window, so a visible field is shown again.
void TForm3::Button3Click()
{
    const bool wasVisible = Form4->isVisible();
    Form4->setWindowFlags(Form4->windowFlags() ^ Qt::FramelessWindowHint);
    if (wasVisible)
        Form4->show();
}

void TForm3::Button5Click()
{
    DrawAxes();
}

void TForm3::DrawAxes()
{
    if (Form4->isVisible())
        Form4->ShowAxes();
    else
        Form4->ClearDrawing();
}

void TForm3::DrawSelectedFunction()
{
    ReadCoefficients();
    if (!Form4->isVisible())
        Button1Click();
    Form4->SetViewSettings(plotSettings_.view);
    Form4->AddCurve(SelectedFunction());
}

velkor::plot::Function TForm3::SelectedFunction() const
{
    velkor::plot::Function function;
    function.kind = plotSettings_.kind;
    function.coefficients = velkor::GraphCoefficients;
    return function;
}

void TForm3::OpenSettings()
{
    settingsDialog->ShowSettings(plotSettings_);
    if (settingsDialog->exec() == QDialog::Accepted)
        ApplySettings(settingsDialog->Settings());
}

void TForm3::ApplySettings(const velkor::plot::PlotSettings& settings)
{
    plotSettings_ = settings;
    Label1->setText(QString::fromUtf8(velkor::plot::kindName(settings.kind)));
    velkor::widgets::FitText(Label1);
    Form4->SetViewSettings(settings.view);
}

// The text of Edit2 is cut at each ";" into at most 20 pieces (further pieces
// are ignored). The pieces are read in order as decimal numbers; the first
// one that is not a number, an empty or missing piece included, gives 0 and
// ends the reading, leaving the later coefficients as they were. All 20
// coefficients are then appended to Edit3, each followed by a space.
void TForm3::Button6Click()
{
    ReadCoefficients();
    const std::string separator = velkor::localeDecimalSeparator();
    QString list = Edit3->text();
    for (const double c : velkor::GraphCoefficients)
        list += QString::fromStdString(velkor::decimalText(c, separator)) + QLatin1Char(' ');
    Edit3->setText(list);
}

void TForm3::ReadCoefficients()
{
    const QString text = Edit2->text();
    std::array<QString, velkor::GraphCoefficientCount> pieces;
    if (!text.isEmpty()) {
        const QStringList split = text.split(QLatin1Char(';'));
        for (qsizetype i = 0; i < split.size() && i < velkor::GraphCoefficientCount; ++i)
            pieces[static_cast<std::size_t>(i)] = split[i];
    }

    const std::string separator = velkor::localeDecimalSeparator();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const auto value = velkor::parseDecimal(pieces[i].toStdString(), separator);
        if (!value) {
            velkor::GraphCoefficients[i] = 0.0;
            break;
        }
        velkor::GraphCoefficients[i] = *value;
    }
}

void TForm3::FormClose()
{
    Form4->hide();
}
