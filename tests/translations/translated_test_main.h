#pragma once
// What the entry of the translated test programs chose.

#include "app/translations.h"

namespace velkor::test {

// The translations the test program started with.
extern const ProgramTranslations* startTranslations;

}  // namespace velkor::test
