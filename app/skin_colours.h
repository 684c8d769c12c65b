#pragma once
// The colours of the windows follow the skin: its description gives the
// windows' background and text, which become the application's palette, so
// that every control, panel and secondary window takes them at once.
//
// A widget that sets colours of its own keeps those that are its design
// (the graph's white paper, the memo's colour), with two exceptions: a
// background that it took from the classic skin (the main window's ground)
// becomes the skin's background, and a text colour that would no longer
// read against its background (a contrast below 4.5:1) is moved towards
// black or white until it does. The classic skin's own colours give the
// windows as they were designed.

#include <QColor>
#include <QPalette>

#include "ui/skin/skin_catalogue.h"

namespace velkor {

// The contrast ratio of two colours (1 to 21), as the accessibility
// guidelines define it; text needs 4.5 against its background.
double contrastRatio(const QColor& a, const QColor& b);
inline constexpr double ReadableContrast = 4.5;
// text, or the nearest colour towards black or white that reads on
// background at ReadableContrast.
QColor readableOn(const QColor& text, const QColor& background);

// The application palette for a skin with colours of its own.
QPalette skinPalette(const SkinDescription& skin);

// Gives every window, now and later, the colours of skin.
void applySkinColours(const SkinDescription& skin);

}  // namespace velkor
