/*
 * Fills a name list from a presets file, applies the chosen entry to the current imposition and
 * writes saves and deletions back. Each list item carries an index into the panel's settings, so
 * lookups go from position to index to settings. Save and delete reload the file first, then pass
 * the presets as read and the wanted ones to the store function together. Afterwards the panel
 * with the other id reloads the file, so both lists show the same names.
 */
#include "palettes/markssettingspanel.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/impocontroller.h"
#include "engine/impo.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "palettes/markspresets.h"
#include "palettes/paletteids.h"
#include "widgets/msgdialog.h"

wxBEGIN_EVENT_TABLE(wxMarksSettingsPanel, wxPanel)
    EVT_COMBOBOX(PaletteId::kMarksPresetCombo, wxMarksSettingsPanel::OnApply)
    EVT_BUTTON(wxPresetBar::kSaveId, wxMarksSettingsPanel::OnSave)
    EVT_BUTTON(wxPresetBar::kDeleteId, wxMarksSettingsPanel::OnDelete)
wxEND_EVENT_TABLE()

namespace {

constexpr int kMessageNeverRemembered = 3;

} // namespace

wxMarksSettingsPanel::wxMarksSettingsPanel(wxWindow* parent, wxWindowID id, wxImpoController& controller)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      m_controller(controller)
{
    m_presetBar = new wxPresetBar(this, PaletteId::kMarksPresetCombo, &controller, false);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_presetBar, 0, wxEXPAND);
    m_presetBar->AddToSizer(new wxStaticText(m_presetBar, wxID_ANY, LangText("MARKS/SETTINGS")), 0,
                            wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    Layout();
    LoadPresets();
}

void wxMarksSettingsPanel::LoadPresets()
{
    // All three lists empty before the folder test, so a panel without a data folder shows nothing
    // instead of stale names. Pointers from PresetAt are invalid after this.
    m_presets.clear();
    m_read.clear();
    m_presetBar->Clear();
    if (m_controller.GetDataFolder().empty())
        return;
    m_read = ReadMarksPresets(MarksPresetsFilePath(m_controller.GetDataFolder()), m_controller.GetLengthUnits(),
                              m_controller.GetWidthUnits());
    for (const NamedMarksSettings& preset : m_read) {
        m_presets.push_back(preset.settings);
        // The settings were pushed just above, so the index is the new size less one: the first
        // preset gets 0. It stays right wherever the bar inserts the name.
        m_presetBar->Append(preset.name, new MarksPresetClientData(static_cast<int>(m_presets.size()) - 1));
    }
}

// Returns -1 for an item without preset data or with an index outside m_presets, so callers test
// the sign before indexing.
int wxMarksSettingsPanel::PresetIndexAt(int position) const
{
    const auto* data = dynamic_cast<const MarksPresetClientData*>(m_presetBar->GetClientData(position));
    if (!data || data->index < 0 || data->index >= GetPresetCount())
        return -1;
    return data->index;
}

// The pointer leads into m_presets: it holds only until that vector is reloaded or grows.
const MarksSettings* wxMarksSettingsPanel::PresetAt(int position) const
{
    const int index = PresetIndexAt(position);
    return index < 0 ? nullptr : &m_presets[static_cast<size_t>(index)];
}

// Names come from the bar, settings from m_presets. A deletion is a preset left out: with items A,
// B, C and skip 1, A and C are passed while m_read still holds B.
MarksPresetsStored wxMarksSettingsPanel::SavePresets(int skip)
{
    std::vector<NamedMarksSettings> presets;
    for (int i = 0; i < m_presetBar->GetCount(); ++i) {
        const MarksSettings* preset = PresetAt(i);
        if (i != skip && preset)
            presets.push_back({m_presetBar->GetString(i), *preset});
    }
    if (m_controller.GetDataFolder().empty())
        return MarksPresetsStored::kFailed;
    return StoreMarksPresets(MarksPresetsFilePath(m_controller.GetDataFolder()), m_controller.GetLengthUnits(),
                             m_controller.GetWidthUnits(), m_read, presets);
}

void wxMarksSettingsPanel::ConvertPresetUnits(LengthUnit lengthUnit, LengthUnit widthUnit)
{
    // Both lists must change units together. They are compared on the next save, which passes the
    // controller's units for both, so converting one alone would make untouched presets look
    // edited.
    for (MarksSettings& preset : m_presets) {
        preset.ConvertUnits(lengthUnit);
        preset.ConvertWidthUnits(widthUnit);
    }
    for (NamedMarksSettings& preset : m_read) {
        preset.settings.ConvertUnits(lengthUnit);
        preset.settings.ConvertWidthUnits(widthUnit);
    }
}

void wxMarksSettingsPanel::SyncSelection()
{
    const Impo* current = m_controller.GetCurrentImpo();
    if (!current)
        return;
    const MarksSettings& marks = current->GetMarks();
    const int count = m_presetBar->GetCount();
    // The IsSameSettings pass covers the whole list before the looser == pass starts. If item 0
    // matches only by == and item 3 by IsSameSettings, item 3 is selected.
    for (const bool strict : {true, false}) {
        for (int i = 0; i < count; ++i) {
            const MarksSettings* preset = PresetAt(i);
            if (!preset || !(strict ? preset->IsSameSettings(marks) : *preset == marks))
                continue;
            m_presetBar->SetSelection(i);
            m_presetBar->MarkModified(false);
            return;
        }
    }
    m_presetBar->MarkModified(true);
}

void wxMarksSettingsPanel::ReloadOtherPanel()
{
    const int other = GetId() == PaletteId::kMarksPresets ? PaletteId::kDetailsMarksPresets : PaletteId::kMarksPresets;
    if (auto* panel = dynamic_cast<wxMarksSettingsPanel*>(wxWindow::FindWindowById(other)))
        panel->LoadPresets();
}

wxString wxMarksSettingsPanel::WriteRefusalText(MarksPresetsStored stored) const
{
    if (stored != MarksPresetsStored::kTooLarge)
        return LangText("MSG/WRITEERROR");
    wxString text = LangText("MSG/SETTINGSWOULDBETOOLARGE");
    const wxString path = MarksPresetsFilePath(m_controller.GetDataFolder());
    // Replace returns the number of replacements. A translation without the placeholder gives 0,
    // and the path then goes on a line of its own.
    if (text.Replace("%s", path) == 0)
        text << "\n" << path;
    return text;
}

void wxMarksSettingsPanel::ShowMessage(const wxString& text, const char* titleKey)
{
    wxMsgDialog box(m_controller.GetParentWindow(), kMessageNeverRemembered, false, kAnswerOk, text,
                    LangText(titleKey));
    box.ShowModal();
}

void wxMarksSettingsPanel::OnApply(wxCommandEvent& event)
{
    event.Skip();
    if (const MarksSettings* preset = PresetAt(m_presetBar->GetSelection()))
        m_controller.ApplyMarksPreset(*preset);
}

void wxMarksSettingsPanel::OnSave(wxCommandEvent&)
{
    const Impo* current = m_controller.GetCurrentImpo();
    const wxString name = m_presetBar->GetValue();
    if (!current || name.empty())
        return;
    // This refers to the imposition's settings, not to a panel copy, so it survives the reload
    // below.
    const MarksSettings& marks = current->GetMarks();
    // Only a new name is refused when another preset has the same settings. Saving under an
    // existing name overwrites that preset without this test.
    if (m_presetBar->FindName(name) == wxNOT_FOUND) {
        for (int i = 0; i < m_presetBar->GetCount(); ++i) {
            const MarksSettings* preset = PresetAt(i);
            if (!preset || !preset->IsSameSettings(marks))
                continue;
            ShowMessage(LangText("MSG/MARKSSETTINGEXIST") + m_presetBar->GetString(i), "MSG/ERROR");
            ReloadOtherPanel();
            m_controller.RedrawCanvas();
            return;
        }
    }
    // Read again first: the presets another program saved meanwhile are written with this one.
    LoadPresets();
    // Positions from before the reload no longer count, and the name itself may have appeared in
    // the file or gone from it.
    int position = m_presetBar->FindName(name);
    if (position == wxNOT_FOUND) {
        // The vector grows before the item is made, so that GetPresetCount() - 1 is the index of
        // the new slot. The slot gets its settings below, as an overwritten preset does.
        m_presets.emplace_back();
        position = m_presetBar->Append(name, new MarksPresetClientData(GetPresetCount() - 1));
    }
    const int index = PresetIndexAt(position);
    if (index < 0)
        return;
    m_presets[static_cast<size_t>(index)] = marks;
    const MarksPresetsStored stored = SavePresets(-1);
    if (stored == MarksPresetsStored::kFailed || stored == MarksPresetsStored::kTooLarge) {
        // What the file holds is what the list shows; the typed name stays for another try.
        ShowMessage(WriteRefusalText(stored), "MSG/ERROR");
        LoadPresets();
        m_presetBar->SetValue(name);
        return;
    }
    m_presetBar->SetSelection(position);
    ReloadOtherPanel();
    m_controller.RedrawCanvas();
}

void wxMarksSettingsPanel::OnDelete(wxCommandEvent&)
{
    const int selection = m_presetBar->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    // The name is copied because the reload clears the list and its selection with it.
    const wxString name = m_presetBar->GetString(selection);
    // Read again first: only this preset goes, not those another program saved meanwhile.
    LoadPresets();
    // If the name has gone from the file meanwhile, nothing is written and the reload below just
    // shows the file's present state.
    const int position = m_presetBar->FindName(name);
    if (position != wxNOT_FOUND && SavePresets(position) == MarksPresetsStored::kFailed)
        ShowMessage(WriteRefusalText(MarksPresetsStored::kFailed), "MSG/ERROR");
    LoadPresets();
    ReloadOtherPanel();
}
