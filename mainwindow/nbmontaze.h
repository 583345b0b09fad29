#pragma once

#include <vector>

#include <wx/aui/auibook.h>
#include <wx/weakref.h>

class Impo;
class ImpoTabPage;
class wxImpoController;

// The impositions notebook: one tab per imposition of the job in its order and a last "+" tab
// that adds one. It is only a tab strip; the canvas shows the current imposition. Selecting,
// dragging, closing and renaming tabs change the job through the controller, which in turn
// rebuilds and selects tabs through this class.
class wxNBmontaze : public wxAuiNotebook {
public:
    wxNBmontaze() = default;
    wxNBmontaze(wxWindow* parent, wxWindowID id, wxImpoController* controller);

    // The tabs again from the job, keeping the selected imposition where it is still there.
    void RebuildTabs();
    // Selects the tab of the imposition; false when no tab has it.
    bool SelectImpo(int key);
    void SelectFirstImpo();
    void SelectLastImpo();
    void SelectNextImpo();
    void SelectPrevImpo();
    // Adds an imposition after the tab the user selected last, or at the end.
    void AppendImpo(bool atEnd, bool recordUndo);
    void SetImpoName(int key, const wxString& name);
    // The imposition of the tab at the index; null outside the imposition tabs.
    Impo* GetImpoAt(int index) const;
    // Every imposition's order number follows its tab.
    void RenumberImpos();
    // Asks before reducing the job to the current imposition; false when the user declines.
    bool KeepCurrentImpoOnly();

    ImpoTabPage* GetTabPage(int index) const;
    bool IsReacting() const { return m_reacting; }

private:
    void BuildPages();
    int TabStripHeight() const;
    void ConnectTabStrip();
    int LowestFreeTabNumber() const;
    void SelectQuietly(int index);
    void SelectAndNotify(int index);
    std::vector<int> TabKeys() const;

    void OnPageChanged(wxAuiNotebookEvent& event);
    void OnPageChanging(wxAuiNotebookEvent& event);
    void OnPageClose(wxAuiNotebookEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnEndDrag(wxAuiNotebookEvent& event);
    void OnTabDClick(wxMouseEvent& event);

    wxImpoController* m_controller = nullptr;
    bool m_reacting = true;
    int m_rememberedTab = 0;
    // The tab strip whose double click is connected; a new strip is connected once.
    wxWeakRef<wxWindow> m_connectedStrip;

    wxDECLARE_DYNAMIC_CLASS(wxNBmontaze);
    wxDECLARE_EVENT_TABLE();
};
