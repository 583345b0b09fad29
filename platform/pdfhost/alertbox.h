#pragma once

#include <csignal>
#include <string>

#include <wx/string.h>

// The host's alert notes shown as a box the user answers, for a host whose viewer has no
// windows of its own: a program of the host's shows the text in a modal box, and the host's
// thread waits until it is answered, as a host's alert holds its thread. Nothing is shown
// without a display or without the program; the note is in the host's log either way.
class AlertBox {
public:
    // No box: alerts are only logged.
    AlertBox() = default;
    // The program is given the text as its one argument. The wait ends early, closing the box,
    // when stop is set (a quit by signal).
    AlertBox(std::string program, const volatile std::sig_atomic_t* stop);

    // False when no box was shown.
    bool Show(const wxString& text) const;

private:
    std::string m_program;
    const volatile std::sig_atomic_t* m_stop = nullptr;
};
