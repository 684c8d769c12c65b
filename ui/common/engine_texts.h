#pragma once
// The engine's texts in the program's language. The engine knows no Qt: its
// messages, names and fault texts are UTF-8 Russian. Every one of them that
// reaches the user (an error report, a window's message line, a function's
// or a part's name) passes through engineText(), which looks it up among the
// engine's texts listed for the translators (context "velkor::Engine").
// A message that the engine composes around a value ("Тангенс 90° не
// определён.") is matched against its pattern ("Тангенс %1 не определён."),
// and the parts put in it are translated in their turn.

#include <QString>

#include <string>
#include <string_view>

namespace velkor {

// The translators' context of the engine's texts.
inline constexpr char EngineTextContext[] = "velkor::Engine";

QString engineText(std::string_view text);
inline QString engineText(const char* text) { return engineText(std::string_view(text)); }
inline QString engineText(const std::string& text) { return engineText(std::string_view(text)); }

// The same for a text already held as a QString.
QString engineText(const QString& text);

}  // namespace velkor
