#pragma once

#include <functional>

#include <wx/arrstr.h>
#include <wx/string.h>

class SourceFileRegistry;
class wxWindow;

// Finds a replacement for a registered file that the host cannot open: a file of the same
// name in the folders, taken without a question when its size and time are the recorded
// ones and after a question otherwise, or a file the user chooses. Whatever names the old
// path is moved over through the relink hook; the registry and its working copy of page
// counts follow.
class MissingFileResolver {
public:
    enum class Outcome {
        Relinked,
        Ignored,   // the user skipped the file
        Cancelled, // the user cancelled, or the file dialog or the replacement failed
        Declined,  // the file dialog closed without a file: each caller weighs that itself
    };

    using RelinkHook = std::function<void(const wxString& oldPath, const wxString& newPath)>;

    // The buttons of the two questions: when a file of the same name was found that differs,
    // and when none was found.
    struct Questions {
        wxWindow* parent = nullptr;
        int anotherFileButtons = 0;
        int notFoundButtons = 0;
    };

    // counts is the working copy of the registry that holds the host's current page counts.
    MissingFileResolver(SourceFileRegistry& registry, SourceFileRegistry& counts, Questions questions,
                        RelinkHook relink);

    Outcome Resolve(int index, const wxArrayString& folders);

private:
    Outcome Choose(int index);
    void Relink(int index, const wxString& newPath, int pageCount, bool silent);
    int Ask(int buttons, const char* titleKey, const wxString& message) const;
    void ShowNotOpen() const;

    SourceFileRegistry& m_registry;
    SourceFileRegistry& m_counts;
    Questions m_questions;
    RelinkHook m_relink;
};
