#pragma once
// The language the program speaks, chosen once at start from the locale
// (app/translations.h). What a window cannot translate through Qt asks for
// it here: the skin's worded keys are pictures, drawn from their English
// twins when the program speaks English.

namespace velkor {

enum class Language { Russian, English };

namespace detail {
inline Language& programLanguageSetting()
{
    static Language language = Language::Russian;
    return language;
}
}  // namespace detail

// Russian, the language the program's texts are written in, until the
// program's translations are installed.
inline Language programLanguage() { return detail::programLanguageSetting(); }
inline void setProgramLanguage(Language language) { detail::programLanguageSetting() = language; }

}  // namespace velkor
