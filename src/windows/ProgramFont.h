#pragma once
// The font of every window of the program. The window layouts are given in
// twips for a small 8-point sans font; Liberation Sans at 8 points has the
// metrics they were made for, so every caption fits its control.

class QFont;

namespace trev {

// The program's font: Liberation Sans, 8 points (the default sans of the
// system where that font is missing).
QFont ProgramFont();
// Makes it the application's font; called once, after the application object
// is made and before the first window.
void ApplyProgramFont();

}  // namespace trev
