#pragma once
// The ordinary controls of the main window: the groups that are shown and
// hidden as a whole, and the creation of every control from one table.

#include <QCoreApplication>
#include <QString>

class MainWindow;

namespace velkor {

enum class ControlGroup {
    None,  // shown and hidden by nothing (the clipboard go-between)
    RadixGroup,
    ScientificGroup,
    BitwisePanel,
    MemoryPanel,
    ExtraGroup,
    ChainEditGroup,
    DiagnosticControls,
    Inner,  // lives inside angleUnitPanel and shows with it
};
inline constexpr int ControlGroupCount = 9;

// The two hints of the chain editor's chainEditHintField, in the program's
// language.
inline QString chainEditHint()
{
    return QCoreApplication::translate("MainWindow", "Жмите \"Изменить действие\", чтобы изменить знак в памяти.");
}
inline QString chainEditPendingHint()
{
    return QCoreApplication::translate("MainWindow", "теперь нажмите на кнопку действия");
}

// Builds every control of the main window's table with the builder every
// window shares, and fills form's group lists and movable list from the
// same table.
void createMainControls(MainWindow& form);

}  // namespace velkor
