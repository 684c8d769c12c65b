#pragma once
// The calculator and the clipboard: the clipboard always carries a number
// as decimal text.

#include <string>

#include "engine/command.h"

namespace velkor {

void putOnClipboard(const std::string& text);

// The command that types the clipboard's number: grouped as the locale
// groups it, or with the minus sign U+2212, it reads as the same number
// written plain.
Command pasteFromClipboard();

}  // namespace velkor
