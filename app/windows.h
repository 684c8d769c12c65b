#pragma once
// Start-up and shut-down of the windows.

namespace velkor {

// Creates the windows in their order: Form1, Form2, Form3, Form4, DlgVvod,
// aboutBox, Form5, triangleWindow. All start hidden.
void CreateWindows();
// Creates the main window with only what its first frame shows; the rest of
// it, and the secondary windows in their order, come when first needed.
void CreateWindowsForStart();
// Creates the secondary windows in their order, those that do not exist yet.
void CreateSecondaryWindows();
// How the windows stand to one another: the menu window glued to the main
// window and the field under the graph window, secondary windows that are
// hidden when closed, the modal boxes of the main window, and minimising
// together. Part of CreateWindows; a window added later is connected here.
void ConnectWindows();
// Destroys them and empties the references.
void DestroyWindows();

}  // namespace velkor
