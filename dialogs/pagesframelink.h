#pragma once

#include <wx/string.h>

// What a pages list needs of the page window that hosts it: the property controls it fills
// from the selection, the status line, the stored thumbnail size, and the opening of a page
// window for a new group. The page window implements it; tests may host a list on their own.
class PagesFrameLink {
public:
    virtual ~PagesFrameLink() = default;

    virtual void SetInfoTexts(const wxString& pageText, const wxString& fileText) = 0;
    // A non-empty text is shown instead of the count, which is then not valid; -1 is never valid.
    virtual void SetRepeatField(bool enabled, int count, const wxString& text) = 0;
    // The factor in percent; -1.0 is never valid.
    virtual void SetScaleField(bool enabled, double factor, const wxString& text) = 0;
    // Sides 0 top, 1 right, 2 bottom, 3 left.
    virtual void SetTrimField(bool enabled, int side, double offset, bool differs) = 0;
    // A negative bleed is not valid (the selected pages differ).
    virtual void SetBleedField(bool enabled, int side, double bleed) = 0;
    virtual void EnableTrim(bool enabled) = 0;
    virtual void EnableBleed(bool enabled) = 0;
    // Expand the properties and put the keyboard focus into the field, its text selected.
    virtual void FocusRepeat() = 0;
    virtual void FocusScale() = 0;
    virtual void ShowStatus(const wxString& text) = 0;
    // The thumbnail size kept with the window's placement.
    virtual void KeepThumbnailSize(int size) = 0;
    // The thumbnails changed size: the window's height follows, showing as many whole rows
    // as before where the pages fill them, and at least one column and one row.
    virtual void FitThumbnailRows(int rows) = 0;
    // True once the window layout was saved at shut-down: windows then leave the job alone.
    virtual bool IsShuttingDown() const = 0;
    // Opens a page window for the group, beside this one.
    virtual void OpenGroupWindow(int groupId) = 0;
};
