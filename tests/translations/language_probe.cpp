// Starts as the program starts, in the language the environment chooses,
// and prints what a user would read: a window's title, the first entry of
// a text field's edit menu (Qt's own text) and the decimal separator the
// windows show numbers with, one a line.
#include <QApplication>
#include <QLineEdit>
#include <QMenu>

#include <cstdio>
#include <memory>

#include "app/translations.h"
#include "ui/common/decimal_separator.h"
#include "ui/forms/radix_dialog.h"

int main(int argc, char** argv)
{
    velkor::ProgramTranslations translations;
    QApplication app(argc, argv);
    translations.install();
    RadixDialog dialog;
    QLineEdit field;
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    // Without its shortcut.
    const QString first =
        menu->actions().isEmpty() ? QString() : menu->actions().first()->text().section(QLatin1Char('\t'), 0, 0);
    std::printf("%s\n%s\n%s\n", dialog.windowTitle().toUtf8().constData(), first.toUtf8().constData(),
                velkor::localeDecimalSeparator().c_str());
    return 0;
}
