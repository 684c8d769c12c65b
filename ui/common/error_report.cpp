#include "error_report.h"

#include "ui/common/engine_texts.h"

#include <QMessageBox>
#include <QSet>

#include <stdexcept>

namespace velkor {
namespace {

void showMessageBox(const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.exec();
}

ReportPresenter& currentPresenter()
{
    static ReportPresenter presenter = showMessageBox;
    return presenter;
}

// Texts whose report is on screen right now. A box nests an event loop, in
// which timers keep ticking; a fault that repeats on every tick must not open
// a box per tick.
QSet<QString>& showing()
{
    static QSet<QString> showing;
    return showing;
}

QString messageOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // The engine's faults come in its own words; the user reads them in
        // the program's language.
        return engineText(QString::fromUtf8(e.what()));
    } catch (...) {
        return QString();
    }
}

}  // namespace

QString reportText(const QString& message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

ReportPresenter setReportPresenter(ReportPresenter presenter)
{
    return std::exchange(currentPresenter(), std::move(presenter));
}

void reportCurrentException() noexcept
{
    const std::exception_ptr error = std::current_exception();
    try {
        std::rethrow_exception(error);
    } catch (const SilentAbort&) {
        return;
    } catch (...) {
    }
    try {
        const QString text = reportText(messageOf(error));
        if (showing().contains(text))
            return;
        showing().insert(text);
        struct Done {
            QString text;
            ~Done() { showing().remove(text); }
        } done{text};
        currentPresenter()(QString::fromUtf8(ApplicationTitle), text);
    } catch (...) {
        // Nothing sensible is left to do if the report itself fails.
    }
}

}  // namespace velkor
