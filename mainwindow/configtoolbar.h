#pragma once

#include <vector>

#include <wx/aui/auibar.h>
#include <wx/bitmap.h>
#include <wx/string.h>

class ToolState;
class wxImpoController;
class wxPaletteFrame;

// One tool of a configurable toolbar, in the order the tools were first added; the user may
// hide it. A separator has an empty label and the kind wxITEM_SEPARATOR.
struct ConfigToolBarItem {
    int id = 0;
    wxString label;
    wxString shortHelp;
    wxString longHelp;
    wxBitmap bitmap;
    int kind = wxITEM_NORMAL;
    bool visible = true;

    bool IsSeparator() const { return kind == wxITEM_SEPARATOR; }
};

// A toolbar alone in a palette window, whose tools the user hides and shows, whose
// orientation and labels switch, and which a drag of its gripper moves. Its layout is kept in
// "/Tools" per palette name, apart for the quick mode ("...Quick").
class ConfigToolBar : public wxAuiToolBar {
public:
    // Context-menu commands the toolbar handles itself.
    static constexpr int kFlipOrientationId = 1000;
    static constexpr int kShowTextId = 1001;
    static constexpr int kCloseId = 1002;
    static constexpr int kFirstToolItemId = 2000;
    // A press this close to the start of the toolbar grips it.
    static constexpr int kGripperSize = 10;

    ConfigToolBar(wxWindow* parent, wxWindowID id, wxImpoController& controller, wxPaletteFrame* palette,
                  ToolState* toolState);
    ~ConfigToolBar() override;

    // After the creator added every tool: the item list, the stored layout, the tools shown.
    void InitItems();
    // False when the settings held no layout for the entry and the mode's default was used.
    bool LoadLayout();
    void ApplyLayout(const wxString& text, bool rebuild);
    void SaveLayout() const;
    void RebuildTools();
    // Keeps the layout of the old mode and shows that of the new one.
    void SetJobMode(int mode);

    // "o0,t1,3823": orientation, labels, then the hidden tools' ids.
    wxString FormatLayout() const;
    // The settings' value name: the palette name, with "Quick" in job mode 1.
    wxString GetEntryName() const;
    static wxString DefaultLayout(const wxString& name, int mode);

    const std::vector<ConfigToolBarItem>& GetItems() const { return m_items; }
    bool IsVertical() const { return m_vertical; }
    bool IsShowingText() const { return m_showText; }
    int GetJobMode() const { return m_jobMode; }
    // The menu of the overflow button, as it would pop up now.
    wxMenu* BuildContextMenu() const;

private:
    void OnMouse(wxMouseEvent& event);
    void OnToolDropDown(wxAuiToolBarEvent& event);
    void OnOverflowClick(wxAuiToolBarEvent& event);
    void OnMenu(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}
    void ShowItem(size_t index, bool shown);
    void TakeOutOfDockBar();
    void RelayoutPalette();
    int CountVisibleTools() const;

    std::vector<ConfigToolBarItem> m_items;
    wxImpoController& m_controller;
    wxPaletteFrame* m_palette;
    ToolState* m_toolState;
    int m_jobMode;
    bool m_vertical = false;
    bool m_showText = true;
    wxString m_name;
    wxPoint m_dragStart;
    bool m_dragging = false;

    wxDECLARE_EVENT_TABLE();
};

// Sets or clears the tips of a toolbar's tools; a tip shown now goes with them.
void SetToolBarTips(wxAuiToolBar& bar, bool on);
