#pragma once

#include <wx/string.h>

// One value typed in place (the popup editor's record, as the controller reads it). What the
// members mean depends on the kind: see wxImpoController::ApplyPopupEdit.
struct PopupEdit {
    enum Kind {
        kPositionPage = 0,
        kRowHeight = 1,
        kColumnWidth = 2,
        kRowGap = 3,
        kColumnGap = 4,
        kFirstMargin = 5,
        kLastMargin = 8,
        kSelectionPage = 9,
        kMarksText = 10,
        kMarksFont = 11,
        kStripFile = 12,
        kImpoName = 16,
    };

    int kind = 0;
    int index = 0;
    bool flag = false;
    wxString text;
    int extraA = 0;
    int extraB = 0;
};
