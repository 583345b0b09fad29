#pragma once

class wxFileDialog;

// GUI thread. Shows a file dialog as every box of ours shows: kept on the display, cancelled
// by Alt+F4 as by Escape, and ended with the others when the program is made to end. True
// when the user confirmed a choice.
bool ShowFileDialogModal(wxFileDialog& dialog);
