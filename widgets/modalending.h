#pragma once

class wxDialog;

// GUI thread. The newest modal window, which runs the innermost modal loop; null when none shows.
wxDialog* InnermostModal();

// GUI thread. A modal window that the toolkit does not list among its top-level windows (its
// file dialogs), made known for as long as the scope lives: the program's end finds and
// cancels it like every other window.
class UnlistedModalScope {
public:
    explicit UnlistedModalScope(wxDialog& dialog);
    ~UnlistedModalScope();
    UnlistedModalScope(const UnlistedModalScope&) = delete;
    UnlistedModalScope& operator=(const UnlistedModalScope&) = delete;

private:
    wxDialog& m_dialog;
};

// GUI thread. Every shown dialog and box over every other window, in the order they opened,
// and the innermost modal one on top of them with the keyboard.
void RaiseShownDialogs();

// GUI thread. When the program is made to end (the host quits or is told to terminate), nobody may be
// left to answer a window: every modal window still open is ended as if cancelled, the
// innermost first, and from then on none shows (each entry of the busy gate is refused).
void EndModalWindowsForGood();

// Lets modal windows show again: a new launch of the main window. Any thread.
void AllowModalWindows();
