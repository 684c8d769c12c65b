#pragma once
// The program's language. Its texts are written in Russian; an English
// translation is built into the program. The locale's languages for the
// user interface (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG) choose: the first
// of them that has a translation wins; without one (a C or POSIX locale, a
// language with no translation) the program stays Russian. Qt's own texts
// (the buttons of its message boxes, the edit menus of its fields) come from
// Qt's translations in the same language. Numbers follow the locale as they
// always do.

#include <QLocale>
#include <QString>
#include <QTranslator>

#include "ui/common/program_language.h"

namespace velkor {

class ProgramTranslations {
public:
    // Loads the translations for `locale`'s languages. It needs no
    // application object: the program reads them before it starts its
    // platform, to speak the user's language even when that fails.
    explicit ProgramTranslations(const QLocale& locale = QLocale());
    // Removes them from the application (the translators' own destructors).
    ~ProgramTranslations() = default;
    ProgramTranslations(const ProgramTranslations&) = delete;
    ProgramTranslations& operator=(const ProgramTranslations&) = delete;

    // Makes every later translation of the application go through these,
    // and the program's language (programLanguage()) theirs.
    void install();

    Language language() const { return language_; }

    // A text of the program in its language, without the application object.
    QString translate(const char* context, const char* sourceText) const;

private:
    QTranslator program_;
    QTranslator qt_;
    Language language_ = Language::Russian;
};

}  // namespace velkor
