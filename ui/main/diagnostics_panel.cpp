/*
 * Builds the trace fields with their buttons and keeps each trace's text in one of two places:
 * texts_ until its field exists, the field itself afterwards. The private field method decides
 * which, by returning null before the build, and both text and write follow it. The buttons'
 * methods all go through write, which replaces or appends and then trims to the limit.
 */
#include "ui/main/diagnostics_panel.h"

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include <utility>

#include "engine/radix_conversion.h"
#include "engine/text_forms.h"
#include "ui/common/decimal_separator.h"

namespace velkor {
namespace {

// The trace fields stand one under another below the keypad.
constexpr QRect traceFieldPlace(int row) { return {144, 416 + 24 * row, 200, 21}; }

// The small two-state picture of the OK button: a green tick.
QIcon okPicture()
{
    QPixmap picture(16, 16);
    // A new pixmap's contents are undefined, so it is cleared before the tick is drawn.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x00, 0x80, 0x00), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    return QIcon(picture);
}

// Drops characters from the front: at a limit of 4096, a text of 4100 loses its first 4.
QString newestPart(QString text, int limit)
{
    if (text.size() > limit)
        text.remove(0, text.size() - limit);
    return text;
}

}  // namespace

void DiagnosticsPanel::createControls()
{
    using Row = widgets::ControlRow<DiagnosticsPanel, QPushButton, QLineEdit, QToolButton>;
#define CONTROL(name) &DiagnosticsPanel::name##_, #name
    using enum ControlGroup;
    // Field rows are 24 apart, so the sixth starts at 416 + 24 * 5 = 536 and ends at 557; the
    // clear button, 145 high from 416, runs beside all six.
    static const Row table[] = {
        {CONTROL(entryRegisterTrace), traceFieldPlace(0), "", 0, FixedPlace, DiagnosticControls},
        {CONTROL(resultRegisterTrace), traceFieldPlace(1), "", 0, FixedPlace, DiagnosticControls},
        {CONTROL(entryValuesTrace), traceFieldPlace(2), "", 0, FixedPlace, DiagnosticControls},
        {CONTROL(entryCellsTrace), traceFieldPlace(3), "", 0, FixedPlace, DiagnosticControls},
        {CONTROL(resultTrace), traceFieldPlace(4), "", 0, FixedPlace, DiagnosticControls},
        {CONTROL(resultCopyTrace), traceFieldPlace(5), "", 0, FixedPlace, DiagnosticControls},
        {CONTROL(cellCodesTraceButton), {56, 448, 75, 25}, QT_TRANSLATE_NOOP("MainWindow", "Коды ячеек"), 0, FixedPlace, DiagnosticControls},
        {CONTROL(decimalTraceButton), {56, 472, 75, 25}, QT_TRANSLATE_NOOP("MainWindow", "Округление"), 0, FixedPlace, DiagnosticControls},
        {CONTROL(registersTraceButton), {56, 496, 75, 25}, QT_TRANSLATE_NOOP("MainWindow", "Регистры"), 0, FixedPlace | widgets::DefaultButton, DiagnosticControls},
        {CONTROL(clearTracesButton), {344, 416, 9, 145}, "", 0, FixedPlace | widgets::NoTabStop, DiagnosticControls},
    };
#undef CONTROL
    // Everything below dereferences the members this fills in.
    buildTable(this, std::span<const Row>(table));
    registersTraceButton_->setIcon(okPicture());
    // Until something is written into them, the fields say what they show.
    const std::pair<QLineEdit*, const char*> fieldNames[] = {
        {entryRegisterTrace_, QT_TRANSLATE_NOOP("MainWindow", "Регистр ввода")}, {resultRegisterTrace_, QT_TRANSLATE_NOOP("MainWindow", "Регистр результата")},
        {entryValuesTrace_, QT_TRANSLATE_NOOP("MainWindow", "Записанные числа")}, {entryCellsTrace_, QT_TRANSLATE_NOOP("MainWindow", "Ячейки числа")},
        {resultTrace_, QT_TRANSLATE_NOOP("MainWindow", "Результат")}, {resultCopyTrace_, QT_TRANSLATE_NOOP("MainWindow", "Копия результата")},
    };
    // QT_TRANSLATE_NOOP only marks a literal for translation and leaves it unchanged, so each name
    // still passes through mainWindowText.
    for (const auto& [edit, name] : fieldNames) {
        edit->setPlaceholderText(mainWindowText(name));
        edit->setToolTip(mainWindowText(name));
    }
    // The buttons say what they write.
    cellCodesTraceButton_->setToolTip(mainWindowText(QT_TRANSLATE_NOOP("MainWindow", "Ячейки числа 50 по основанию 16")));
    decimalTraceButton_->setToolTip(mainWindowText(QT_TRANSLATE_NOOP("MainWindow", "Округление числа 124.123")));
    registersTraceButton_->setToolTip(mainWindowText(QT_TRANSLATE_NOOP("MainWindow", "Ячейки ввода и результата")));
    // The fields take what was written before they were there.
    for (int trace = 1; trace <= TraceCount; ++trace)
        field(Trace(trace))->setText(texts_[std::size_t(trace - 1)]);
    widgets::onClick(cellCodesTraceButton_, [this] { traceCellCodes(); });
    widgets::onClick(decimalTraceButton_, [this] { traceDecimal(); });
    widgets::onClick(registersTraceButton_, [this] { traceRegisters(); });
    widgets::onClick(clearTracesButton_, [this] { clearTraces(); });
}

// Returns null while the fields are not built; callers take that as the sign to use texts_
// instead.
QLineEdit* DiagnosticsPanel::field(Trace trace) const
{
    using enum Trace;
    switch (trace) {
    case CellCodes: return entryRegisterTrace_;
    case ResultCellCodes: return resultRegisterTrace_;
    case WrittenParts: return entryValuesTrace_;
    case WrittenCells: return entryCellsTrace_;
    case Result: return resultTrace_;
    case ResultCopy: return resultCopyTrace_;
    }
    return nullptr;
}

QString DiagnosticsPanel::text(Trace trace) const
{
    if (QLineEdit* edit = field(trace))
        return edit->text();
    // Traces count from 1 and the array from 0, so trace 1 has index 0.
    return texts_[std::size_t(trace) - 1];
}

void DiagnosticsPanel::write(Trace trace, const TraceWrite& write)
{
    const QString written = QString::fromStdString(write.text);
    // The limit applies to the joined text: 4090 characters with 10 appended make 4100, and the
    // oldest 4 go. The call needs this-> because the local variable being initialised already
    // hides the method text.
    const QString text = newestPart(write.replaces ? written : this->text(trace) + written, TraceFieldLimit);
    if (QLineEdit* edit = field(trace))
        edit->setText(text);
    else
        texts_[std::size_t(trace) - 1] = text;
}

void DiagnosticsPanel::traceCellCodes()
{
    // Appends, so repeated clicks add up. 50 is 3 * 16 + 2, which gives the base 16 digits 3 and
    // 2.
    write(Trace::CellCodes, {false, cellCodesText(integerToDigits(50, 16))});
}

void DiagnosticsPanel::traceDecimal()
{
    // Replaces the field's text, including what the other two buttons appended there, since all
    // three write to CellCodes.
    write(Trace::CellCodes, {true, decimalText(roundToEightPlaces(124.123), localeDecimalSeparator())});
}

void DiagnosticsPanel::traceRegisters()
{
    // Entry and result go to separate fields, and both append, so earlier readings stay until the
    // limit pushes them out.
    write(Trace::CellCodes, {false, cellCodesText(snapshot().entry)});
    write(Trace::ResultCellCodes, {false, cellCodesText(snapshot().result)});
}

void DiagnosticsPanel::clearTraces()
{
    // Clearing is a replacing write of an empty text, so it also works on texts_ before the build.
    // An empty built field shows its placeholder name again.
    for (int trace = 1; trace <= TraceCount; ++trace)
        write(static_cast<Trace>(trace), {true, std::string()});
}

}  // namespace velkor
