#pragma once
// The program's command line: --skin NAME or --skin DIR, --list-skins,
// --help and --version. Qt's own options (-platform, -style, ...) are taken
// out by the application object before these are read.

#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace velkor {

struct StartOptions {
    // The skin named on the command line, as SkinCatalogue::find() takes it.
    std::optional<QString> skin;
    // The program ends at once with this status: it printed what was asked
    // (0), or an error (2).
    std::optional<int> exitStatus;
};

inline constexpr int CommandLineErrorStatus = 2;

// Reads arguments (the program's name first); prints the help, the version,
// the list of skins or an error to out and err.
StartOptions readCommandLine(const QStringList& arguments, std::FILE* out = stdout, std::FILE* err = stderr);

// Whether the raw arguments only ask for text (--help, --version,
// --list-skins) or name a skin that is not there: what the program prints
// then needs no display.
bool needsNoDisplay(int argc, const char* const* argv);

// The skins found, one to a line: id, name, English name, directory.
QString skinListing();

}  // namespace velkor
