// The skins the tool draws, in one table: for each, its directory name, its
// names, the colours of the window, of each kind of key and of the display,
// and the weight of what is painted on the keys. The keys, glyphs and file
// names are the same for every skin (ui/skin/skin_layout.h).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "ui/skin/skin_layout.h"

namespace velkor {

// Colours as 0xRRGGBB.
struct KeyColourSet {
  std::uint32_t faceTop, faceBottom, border, ink;
  // A hovered key's face moves this far towards hoverTowards (top and
  // bottom of its gradient).
  std::uint32_t hoverTowards;
  double hoverTop, hoverBottom;
};

inline constexpr int KeyKindCount = 6;

struct SkinLook {
  std::string_view id;           // the skin's directory, assets/skins/<id>
  std::string_view name;         // in Russian, as the menu shows it
  std::string_view englishName;
  std::uint32_t background;      // of the window, and around every picture
  std::uint32_t text;            // of the windows' texts
  std::array<KeyColourSet, KeyKindCount> keys;  // by KeyKind
  std::uint32_t hoverRing;
  std::uint32_t displayInk;      // the display glyphs
  std::uint32_t operatorInk;     // the symbols on the operator badges
  int digitPixels, labelPixels;  // font sizes on the small and the wide keys
  double markStroke;             // width of the drawn key symbols
  double markSize;               // their length
};

inline constexpr std::uint32_t ClassicHoverTint = 0xdbe9fc;

inline constexpr std::array<SkinLook, 3> SkinLooks{{
    {"classic", "Классическая", "Classic", WindowBackground, 0x000000,
     {{
         {0xffffff, 0xe2e6ec, 0x8e99a6, 0x1c2633, ClassicHoverTint, 0.30, 0.55},  // digits
         {0xe9edf2, 0xcdd4dd, 0x8e99a6, 0x1c2633, ClassicHoverTint, 0.30, 0.55},  // point, sign
         {0xf8a858, 0xe57c22, 0xa95512, 0xffffff, 0xffffff, 0.35, 0.30},          // operators
         {0x569be2, 0x2c68b0, 0x1d4a80, 0xffffff, 0xffffff, 0.35, 0.30},          // equals
         {0xea7b74, 0xc84641, 0x912c28, 0xffffff, 0xffffff, 0.35, 0.30},          // clear
         {0x7b8a9c, 0x556375, 0x384350, 0xffffff, 0xffffff, 0.35, 0.30},          // functions
     }},
     0x1a73e8, 0x16202b, 0xffffff, 18, 13, 3.0, 13.0},
    {"dark", "Тёмная", "Dark", 0x1e2125, 0xe6e8eb,
     {{
         {0x464b52, 0x383c42, 0x5d636b, 0xf1f3f5, 0x6a7380, 0.35, 0.35},
         {0x3a3e44, 0x2f3237, 0x5d636b, 0xf1f3f5, 0x6a7380, 0.35, 0.35},
         {0xc26a1c, 0x9c5212, 0xe08a3a, 0xffffff, 0xffffff, 0.25, 0.20},
         {0x2f6fb8, 0x22528c, 0x4c8ad6, 0xffffff, 0xffffff, 0.25, 0.20},
         {0xb0443e, 0x8a302b, 0xd26560, 0xffffff, 0xffffff, 0.25, 0.20},
         {0x4d5866, 0x3b4450, 0x6c7886, 0xffffff, 0xffffff, 0.25, 0.20},
     }},
     0x8ab4f8, 0xe8eaed, 0xffffff, 18, 13, 3.0, 13.0},
    // For low vision: flat black faces, white and yellow ink, bold and
    // large; a hovered key keeps its face and shows a yellow ring.
    {"contrast", "Контрастная", "High contrast", 0x000000, 0xffffff,
     {{
         {0x000000, 0x000000, 0xffffff, 0xffffff, 0x000000, 0.0, 0.0},
         {0x000000, 0x000000, 0xffffff, 0xffffff, 0x000000, 0.0, 0.0},
         {0x000000, 0x000000, 0xffff00, 0xffff00, 0x000000, 0.0, 0.0},
         {0x000000, 0x000000, 0x00ffff, 0x00ffff, 0x000000, 0.0, 0.0},
         {0x000000, 0x000000, 0xff8080, 0xff8080, 0x000000, 0.0, 0.0},
         {0x000000, 0x000000, 0xffffff, 0xffffff, 0x000000, 0.0, 0.0},
     }},
     0xffff00, 0xffffff, 0xffff00, 24, 16, 4.0, 17.0},
}};

}  // namespace velkor
