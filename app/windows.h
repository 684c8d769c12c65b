#pragma once
// Start-up and shut-down of the windows.

namespace velkor {

// Creates the windows in their order: Form1, Form2, Form3, Form4, DlgVvod,
// AboutBox, Form5, triangleWindow. All start hidden.
void CreateWindows();
// Destroys them and empties the references.
void DestroyWindows();

}  // namespace velkor
