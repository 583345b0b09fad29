#pragma once

#include "widgets/paletteframe.h"

class wxStatusBar;

// A palette window the user resizes, with a status bar: the job-check window and the page
// windows. It remembers one size per dock type; its status bar's size grip resizes it
// without the help of a window manager.
class wxToolFrame : public wxPaletteFrame {
public:
    wxToolFrame(wxWindow* parent, wxWindowID id, const wxString& caption, const wxString& title,
                const wxString& checkLabel, int checkId, int dockType, PaletteController* controller, long panelStyle,
                bool groupWindow, int groupIndex, bool dockable);
    ~wxToolFrame() override;

    void CompleteConstruction() override;
    void UpdateDecorHeight() override;
    wxSize GetDockedSize(int dockType) const override;
    wxSize GetDockedClientSize() const override;
    wxString GetTitle() const override;
    void OnFrameSize(wxSizeEvent& event) override;
    void RestorePlacement() override;

    void SetStatusText(const wxString& text, int field = 0) override;
    int GetGroupIndex() const { return m_groupIndex; }
    wxSize GetMinimisedSize() const { return m_minimisedSize; }

private:
    void OnGripDown(wxMouseEvent& event);
    void OnGripMotion(wxMouseEvent& event);
    void OnGripUp(wxMouseEvent& event);
    void OnGripCaptureLost(wxMouseCaptureLostEvent& event);

    wxSize m_minimisedSize{0, 0};
    wxStatusBar* m_statusBar = nullptr;
    int m_groupIndex;

    // A resize by the size grip: where it started.
    bool m_gripping = false;
    wxPoint m_gripStart;
    wxSize m_gripStartSize;
};
