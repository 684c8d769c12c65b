#pragma once
// The top-level error report: every handler, timer tick and create handler
// of every window runs its body through Guarded(), so that an exception never
// crosses Qt's event loop. What escapes is shown in one message box whose
// caption is the application's title, and the loop goes on.

#include <QString>

#include <exception>
#include <functional>
#include <utility>

namespace velkor {

// The application's title: the caption of every error report.
inline constexpr const char* ApplicationTitle = "velkor-calc";

// Thrown to abandon a handler without a report (a repeated failure that has
// been reported once already).
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "silent abort"; }
};

// The report's text for an error message: "." is appended when the last
// character sorts after ".".
QString reportText(const QString& message);

// Shows the report for the exception being handled (call inside catch).
// A SilentAbort shows nothing; while a report of the same text is showing,
// a second one is not opened.
void reportCurrentException() noexcept;

// Where reports go. The default opens a modal message box; tests install a
// recorder. Returns the previous presenter.
using ReportPresenter = std::function<void(const QString& caption, const QString& text)>;
ReportPresenter setReportPresenter(ReportPresenter presenter);

// Runs fn; whatever it throws is reported and goes no further. Returns
// whether fn finished without a fault.
template <class F>
bool guarded(F&& fn) noexcept
{
    try {
        std::forward<F>(fn)();
        return true;
    } catch (...) {
        reportCurrentException();
        return false;
    }
}

// A slot (for QObject::connect) that runs fn through guarded().
template <class F>
auto guardedSlot(F fn)
{
    return [fn = std::move(fn)] { guarded(fn); };
}

}  // namespace velkor
