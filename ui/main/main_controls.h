#pragma once
// The ordinary controls of the main window: the groups that are shown and
// hidden as a whole, each one a function panel's.

#include <QCoreApplication>
#include <QString>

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

}  // namespace velkor
