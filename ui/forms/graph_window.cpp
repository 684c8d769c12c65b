#include "ui/forms/graph_window.h"

#include <QImage>
#include <QLocale>
#include <QPixmap>
#include <QScreen>
#include <QShowEvent>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "ui/common/engine_texts.h"
#include "ui/common/error_report.h"
#include "ui/forms/form_windows.h"
#include "engine/text_forms.h"
#include "ui/forms/field_window.h"
#include "ui/forms/plot_settings_dialog.h"
#include "ui/common/window_behaviour.h"
#include "ui/common/window_support.h"
#include "ui/common/decimal_separator.h"

namespace velkor {
static_assert(GraphCoefficientCount == plot::CoefficientCount);
}  // namespace velkor

namespace {

using Row = velkor::widgets::ControlRow<GraphWindow, QLabel, QPushButton, QLineEdit>;

}  // namespace

struct GraphWindowControls {
    static std::span<const Row> rows()
    {
        static const std::array<Row, 11> controls{{
            {&GraphWindow::plotPointLabel_, "plotPointLabel", {40, 8, 17, 17}},
            {&GraphWindow::fieldButton_, "fieldButton", {24, 48, 75, 25}, QT_TRANSLATE_NOOP("GraphWindow", "Поле")},
            {&GraphWindow::frameButton_, "frameButton", {24, 72, 75, 25}, QT_TRANSLATE_NOOP("GraphWindow", "Размеры")},
            {&GraphWindow::clearFieldButton_, "clearFieldButton", {248, 88, 97, 25}, QT_TRANSLATE_NOOP("GraphWindow", "Очистить поле")},
            {&GraphWindow::enterCoefficientsButton_, "enterCoefficientsButton", {352, 88, 83, 25}, QT_TRANSLATE_NOOP("GraphWindow", "Ввести коэф.")},
            {&GraphWindow::drawButton_, "drawButton", {248, 120, 185, 25}, QT_TRANSLATE_NOOP("GraphWindow", "Рисовать выбранную функцию:")},
            {&GraphWindow::functionKindLabel_, "functionKindLabel", {456, 120, 75, 20}, QT_TRANSLATE_NOOP("GraphWindow", "Линейная"), 16},
            {&GraphWindow::coefficientsLabel_, "coefficientsLabel", {528, 24, 81, 13}, QT_TRANSLATE_NOOP("GraphWindow", "Коэффициенты:")},
            {&GraphWindow::coefficientsField_, "coefficientsField", {512, 40, 121, 21}, "10;15"},
            {&GraphWindow::settingsButton_, "settingsButton", {624, 112, 75, 25}, QT_TRANSLATE_NOOP("GraphWindow", "Настройки")},
            {&GraphWindow::coefficientsHistoryField_, "coefficientsHistoryField", {152, 168, 529, 21}, ""},
        }};
        return controls;
    }
};

namespace {

// A 2 x 2 picture with one black point at its top left.
QPixmap plotPoint()
{
    QImage point(2, 2, QImage::Format_RGB32);
    point.fill(Qt::white);
    point.setPixelColor(0, 0, Qt::black);
    return QPixmap::fromImage(point);
}

}  // namespace

GraphField& GraphWindow::field() const { return *windows_.graphField(); }

GraphWindow::GraphWindow(velkor::FormWindows& windows, QWidget* parent) : QWidget(parent), windows_(windows)
{
    setWindowFlags(Qt::Window);
    setWindowTitle(tr("Графики функций"));
    setFont(velkor::widgets::pixelFont(QStringLiteral("MS Sans Serif"), 11));
    move(197, 121);
    velkor::widgets::keepOuterSize(this, QSize(734, 253));
    velkor::widgets::keepInsideScreen(this);

    velkor::widgets::buildControls(this, GraphWindowControls::rows());
    plotPointLabel_->setPixmap(plotPoint());
    plotPointLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    coefficientsField_->setAccessibleName(tr("коэффициенты"));
    coefficientsHistoryField_->setAccessibleName(tr("прочитанные коэффициенты"));
    // The list only grows; the usual 32767 characters would cut off the
    // newest values after some 800 uses.
    coefficientsHistoryField_->setMaxLength(std::numeric_limits<int>::max());
    coefficientsTextColour_ = coefficientsHistoryField_->palette().color(QPalette::Text);

    velkor::widgets::connectClicks<GraphWindow>(this, {
        {fieldButton_, &GraphWindow::toggleField},
        {frameButton_, &GraphWindow::toggleFieldFrame},
        {clearFieldButton_, &GraphWindow::clearField},
        {enterCoefficientsButton_, &GraphWindow::enterCoefficients},
        {drawButton_, &GraphWindow::drawSelectedFunction},
        {settingsButton_, &GraphWindow::openSettings},
    });

    settingsDialog_ = new PlotSettingsDialog(this);
    settingsDialog_->setObjectName(QStringLiteral("settingsDialog"));
    velkor::widgets::guardModalBoxOf(settingsDialog_, this);
}

// The field hangs under this window, exactly as wide (outer widths); its
// height is the user's. Maximised (or full screen), this window leaves no
// room under it: the field then stands inside the screen's bottom edge, over
// the window's lower part, which has no controls.
void GraphWindow::placeFieldUnder(const QRect& graph)
{
    if (!windows_.graphField())
        return;
    // The frame as the window system has it now: the widget's own copy of
    // it may lag behind a frame the window manager told late.
    const QMargins fieldFrame = velkor::widgets::frameMargins(&field());
    const int fieldFrameWidth = fieldFrame.left() + fieldFrame.right();
    const int fieldFrameHeight = fieldFrame.top() + fieldFrame.bottom();
    if (field().height() != placedFieldHeight_)
        fieldHeight_ = field().height();
    int height = fieldHeight_;
    int top = graph.top() + graph.height();
    const Qt::WindowStates state = windowState();
    if (const QScreen* screen = velkor::widgets::screenAround(graph, this)) {
        const QRect area = state & Qt::WindowFullScreen ? screen->geometry() : screen->availableGeometry();
        const int areaEnd = area.top() + area.height();
        if (state & (Qt::WindowMaximized | Qt::WindowFullScreen))
            top = std::min(top, areaEnd - height - fieldFrameHeight);
        else
            height = std::max({1, field().minimumHeight(), std::min(height, areaEnd - top - fieldFrameHeight)});
    }
    // Placed by its client area: the widget's own idea of where its frame
    // stands can lag behind that frame too, and a move to where it believes
    // the frame already is asks nothing of the window system.
    field().setGeometry(graph.left() + fieldFrame.left(), top + fieldFrame.top(), graph.width() - fieldFrameWidth,
                        height);
    placedFieldHeight_ = field().height();
}

void GraphWindow::toggleField()
{
    if (field().isVisible())
        field().hide();
    else
        field().show();
}

// No border, or a sizeable one with a title bar that offers only to close
// the field: minimised on its own, it could not be found again. Changing the
// flags hides the window, so a visible field is shown again.
void GraphWindow::toggleFieldFrame()
{
    const bool wasVisible = field().isVisible();
    constexpr Qt::WindowFlags titleBar =
        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    const Qt::WindowFlags flags = field().windowFlags();
    field().setWindowFlags(flags & Qt::FramelessWindowHint ? (flags & ~Qt::FramelessWindowHint) | titleBar
                                                           : (flags & ~titleBar) | Qt::FramelessWindowHint);
    if (wasVisible)
        field().show();
}

void GraphWindow::clearField()
{
    drawAxes();
}

void GraphWindow::drawAxes()
{
    if (field().isVisible())
        field().showAxes();
    else
        field().clearDrawing();
}

void GraphWindow::drawSelectedFunction()
{
    // A list that is not numbers draws nothing.
    if (!readCoefficients())
        return;
    if (!field().isVisible())
        toggleField();
    field().setViewSettings(plotSettings_.view);
    field().addCurve(selectedFunction());
}

velkor::plot::Function GraphWindow::selectedFunction() const
{
    velkor::plot::Function function;
    function.kind = plotSettings_.kind;
    for (std::size_t i = 0; i < readCount_; ++i)
        function.coefficients[i] = coefficients_[i];
    function.termCount = static_cast<int>(readCount_);
    return function;
}

void GraphWindow::openSettings()
{
    settingsDialog_->showSettings(plotSettings_);
    if (settingsDialog_->exec() == QDialog::Accepted)
        applySettings(settingsDialog_->settings());
}

void GraphWindow::applySettings(const velkor::plot::PlotSettings& settings)
{
    plotSettings_ = settings;
    functionKindLabel_->setText(velkor::engineText(velkor::plot::kindName(settings.kind)));
    velkor::widgets::fitText(functionKindLabel_);
    field().setViewSettings(settings.view);
}

// The text of coefficientsField_ is cut at each ";" into at most 20 pieces
// (further pieces are ignored; so is an empty piece after a last ";"). Every
// piece must be a decimal number in the user's locale; the list is then the
// curve's coefficients, zeros at the end included, and coefficientsHistoryField_
// shows them, each followed by a space. A list that is not numbers is refused:
// the field shows the message in red and the coefficients stay.
void GraphWindow::enterCoefficients()
{
    if (!readCoefficients())
        return;
    const std::string separator = velkor::localeDecimalSeparator();
    QString list;
    for (std::size_t i = 0; i < readCount_; ++i)
        list += QString::fromStdString(velkor::decimalText(coefficients_[i], separator)) + QLatin1Char(' ');
    showCoefficientsText(list, false);
}

bool GraphWindow::readCoefficients()
{
    QStringList pieces = coefficientsField_->text().split(QLatin1Char(';'));
    if (pieces.size() > 1 && pieces.back().isEmpty())
        pieces.removeLast();
    if (pieces.size() > velkor::GraphCoefficientCount)
        pieces.resize(velkor::GraphCoefficientCount);
    const std::string separator = velkor::localeDecimalSeparator();
    velkor::GraphCoefficients read{};
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const auto value = velkor::parseDecimal(pieces[i].toStdString(), separator);
        if (!value) {
            showCoefficientsText(
                tr("Коэффициент «%1» не число: введите числа через «;».").arg(pieces[i]), true);
            return false;
        }
        read[static_cast<std::size_t>(i)] = *value;
    }
    coefficients_ = read;
    readCount_ = static_cast<std::size_t>(pieces.size());
    return true;
}

void GraphWindow::showCoefficientsText(const QString& text, bool refused)
{
    QPalette palette = coefficientsHistoryField_->palette();
    palette.setColor(QPalette::Text, refused ? QColor(Qt::red) : coefficientsTextColour_);
    coefficientsHistoryField_->setPalette(palette);
    coefficientsHistoryField_->setText(text);
}

void GraphWindow::closeField()
{
    fieldShownWhenClosed_ = field().isVisible();
    field().hide();
}

void GraphWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Opened again, the window brings back the field it had.
    velkor::guarded([this] {
        if (std::exchange(fieldShownWhenClosed_, false) && windows_.graphField())
            field().show();
    });
}
