#pragma once

#include <vector>

#include <wx/panel.h>

#include "foundation/lengthunit.h"
#include "model/markssettings.h"
#include "palettes/markspresets.h"
#include "widgets/presetbar.h"

class wxImpoController;

// The client data of one item of the named marks settings: the index of its preset. The bar
// is sorted by name, so an item's position and its preset's index differ.
class MarksPresetClientData : public PresetClientData {
public:
    explicit MarksPresetClientData(int index) : index(index) {}
    int index;
};

// The named marks settings of "Marks.trv" in a preset bar (window 4130 in the marks palette,
// 4131 in the marks details palette): choosing a name applies its settings to the current
// imposition, save stores the imposition's settings under the typed name, delete removes the
// chosen one. Each panel holds its own copies, in the job's units; a save or delete makes only
// its own change to the file as it stands, so that another program's presets stay, and has the
// other panel load it.
class wxMarksSettingsPanel : public wxPanel {
public:
    wxMarksSettingsPanel(wxWindow* parent, wxWindowID id, wxImpoController& controller);

    void LoadPresets();
    // Stores every item but the one at the position skip (-1 stores all).
    MarksPresetsStored SavePresets(int skip);
    // Selects the item whose settings are the current imposition's, or marks the shown name.
    void SyncSelection();
    void ConvertPresetUnits(LengthUnit lengthUnit, LengthUnit widthUnit);

    wxPresetBar* GetPresetBar() const { return m_presetBar; }
    int GetPresetCount() const { return static_cast<int>(m_presets.size()); }

private:
    int PresetIndexAt(int position) const;
    const MarksSettings* PresetAt(int position) const;
    void ReloadOtherPanel();
    void ShowMessage(const wxString& text, const char* titleKey);
    // Why a save wrote nothing: the file would be too large, or it could not be written.
    wxString WriteRefusalText(MarksPresetsStored stored) const;

    void OnApply(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);

    wxImpoController& m_controller;
    wxPresetBar* m_presetBar = nullptr;
    std::vector<MarksSettings> m_presets;
    // The presets as last read: a save makes only the change from these to the file.
    std::vector<NamedMarksSettings> m_read;

    wxDECLARE_EVENT_TABLE();
};
