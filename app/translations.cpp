#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace velkor {
namespace {

// Where the program's compiled translations are built in.
constexpr char ProgramTranslationsDirectory[] = ":/i18n";

}  // namespace

ProgramTranslations::ProgramTranslations(const QLocale& locale)
{
    const QString qtDirectory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The user's languages in their order of preference: Russian, the
    // program's own, needs no translation, and a language without one is
    // passed over for the next.
    for (const QString& name : locale.uiLanguages()) {
        const QLocale wanted(name);
        if (wanted.language() == QLocale::Russian)
            break;
        if (wanted.language() == QLocale::C)
            continue;
        if (program_.load(wanted, QStringLiteral("velkor-calc"), QStringLiteral("_"),
                          QString::fromLatin1(ProgramTranslationsDirectory))) {
            language_ = Language::English;
            // Qt's texts in the language of the program's translation.
            (void)qt_.load(QLocale(program_.language()), QStringLiteral("qtbase"), QStringLiteral("_"), qtDirectory);
            return;
        }
    }
    (void)qt_.load(QStringLiteral("qtbase_ru"), qtDirectory);
}

void ProgramTranslations::install()
{
    setProgramLanguage(language_);
    if (!program_.isEmpty())
        QCoreApplication::installTranslator(&program_);
    if (!qt_.isEmpty())
        QCoreApplication::installTranslator(&qt_);
}

QString ProgramTranslations::translate(const char* context, const char* sourceText) const
{
    const QString translated = program_.translate(context, sourceText);
    return translated.isNull() ? QString::fromUtf8(sourceText) : translated;
}

}  // namespace velkor
