#pragma once

#include <vector>

#include <wx/panel.h>

#include "engine/optionwindows.h"
#include "foundation/lengthunit.h"
#include "foundation/margins.h"
#include "palettes/pagesizeentry.h"

class PageSizeEntry;
class SpinText;
class wxBitmapButton;
class wxImpoController;
class wxPresetBar;
class wxStaticText;
class wxUpdateUIEvent;

// The sheet-size panel of the sheet-size palette (window 4075): width and height of the sheet,
// its orientation, the named sizes of "PageSize.ini" with their non-printable margins, and the
// minimum size the layout needs. The size it shows, with the margins that go with it, is what
// the imposition takes when the panel tells the main window so.
class wxSheetSizePanel : public wxPanel, public SheetSizeView {
public:
    static constexpr int kPresetCombo = 4095;
    static constexpr int kEditButton = 4337;

    wxSheetSizePanel(wxWindow* parent, wxWindowID id, wxImpoController& controller);

    // The refresh's calls, in its order; none sends an event.
    void SetMargins(const Margins& margins) { m_margins = margins; }
    void SetSheetSize(double width, double height);
    void ShowMinSize(double width, double height);
    void EnableMinSize(bool enable);
    // The fields and every entry take the unit; the entries' values are converted.
    void SetUnit(LengthUnit unit);

    bool GetSheetSize(double& width, double& height) const override;
    void GetMargins(Margins& margins) const override { margins = m_margins; }

    // Exchanges the values to the panel's orientation, shows it on the buttons and, with a
    // valid size, tells the main window to apply it.
    void ApplyOrientation();
    // The index of the entry that matches the shown size and margins (selected in the bar), or
    // the number of entries when none does.
    int FindMatchingEntry(bool apply);
    void ApplySelectedEntry(bool keepOrientation);
    void LoadPageSizes();
    // False, after telling the user, when the file could not be written.
    bool SavePageSizes();

    bool IsPortrait() const { return m_portrait; }
    LengthUnit GetUnit() const { return m_unit; }
    wxPresetBar* GetPresetBar() const { return m_presetBar; }
    SpinText* GetWidthField() const { return m_widthField; }
    SpinText* GetHeightField() const { return m_heightField; }
    wxStaticText* GetMinSizeText() const { return m_minSizeText; }

private:
    void BuildControls();
    SpinText* NewSizeField(int id);
    wxBitmapButton* NewButton(int id, const char* bitmap, const char* pressed, const char* tip);
    PageSizeEntry* EntryAt(int index) const;
    PageSizeEntry* SelectedEntry() const;
    bool Matches(const PageSizeEntry& entry, bool eitherWay, bool withMargins) const;
    void ShowSize(double width, double height);
    void ShowOrientation();
    void NotifySizeChanged();
    void Warn(const char* key);

    void OnPresetChosen(wxCommandEvent& event);
    void OnPortrait(wxCommandEvent& event);
    void OnLandscape(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnFieldEdited(wxCommandEvent& event);
    void OnUpdateModifiedMark(wxUpdateUIEvent& event);

    wxImpoController& m_controller;
    Margins m_margins;
    wxPresetBar* m_presetBar = nullptr;
    SpinText* m_widthField = nullptr;
    SpinText* m_heightField = nullptr;
    wxBitmapButton* m_portraitButton = nullptr;
    wxBitmapButton* m_landscapeButton = nullptr;
    wxBitmapButton* m_editButton = nullptr;
    wxStaticText* m_minSizeText = nullptr;
    bool m_portrait = false;
    LengthUnit m_unit;
    // The sizes as last read: a save makes only the change from these to the file.
    std::vector<NamedPageSize> m_read;

    wxDECLARE_EVENT_TABLE();
};
