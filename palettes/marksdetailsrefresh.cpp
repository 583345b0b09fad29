// The marks details palette follows the current imposition, and sends what no plain control
// can carry: the info text, the info font and the strip's PDF file.
#include <algorithm>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/wupdlock.h>

#include "app/filechooser.h"
#include "app/impocontroller.h"
#include "dialogs/dialogids.h"
#include "dialogs/selectfontdialog.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "foundation/colourantlist.h"
#include "foundation/langtext.h"
#include "model/markssettings.h"
#include "palettes/marksdetailsframe.h"
#include "palettes/paletteids.h"
#include "widgets/busygate.h"
#include "widgets/dialogeventdata.h"
#include "widgets/gpanel.h"
#include "widgets/label.h"
#include "widgets/palettepanel.h"

namespace {

// The kinds of the value-entered events this palette sends.
constexpr int kInfoTextEdit = 10;
// The font and strip file events both go out with id 0, so the receiver tells them apart by this
// kind in the record.
constexpr int kFontEdit = 11;
constexpr int kStripFileEdit = 12;
// The preview never wraps narrower than this.
constexpr int kMinPreviewWidth = 120;

// Hands the record to the handlers by pointer. ProcessEvent runs them before it returns, so a
// record on the caller's stack lives long enough, but a handler must copy whatever it wants to
// keep.
void SendValue(wxWindow& sender, int id, const DialogEventData& data)
{
    wxCommandEvent event(wxEVT_POPUP_VALUE, id);
    event.SetEventObject(&sender);
    event.SetClientObject(const_cast<DialogEventData*>(&data));
    sender.GetEventHandler()->ProcessEvent(event);
    // The record belongs to the sender.
    event.SetClientObject(nullptr);
}

// The caller must ask IsOk before using the result, since the toolkit may not be able to build a
// font from these values.
wxFont InfoFont(int pointSize, int style, int weight, const wxString& faceName)
{
    return wxFont(wxFontInfo(pointSize)
                      .Family(wxFONTFAMILY_SWISS)
                      .Style(MarksSettings::ToolkitStyle(style))
                      .Weight(MarksSettings::ToolkitWeight(weight))
                      .FaceName(faceName));
}

} // namespace

// The order matters: the members are stored first because the font preview reads them, then font
// and text are set, and only then is the preview wrapped, since the line breaks depend on both.
// The final relayout measures the groups once their contents are settled.
void wxMarksDetailsFrame::UpdateMarksDetails(bool oneSided, const wxString& infoText, const wxString& faceName,
                                             const wxString& stripPath, int fontSize, int fontStyle,
                                             int fontWeight)
{
    wxWindowUpdateLocker frozen(this);
    m_faceName = faceName;
    m_fontSize = fontSize;
    m_fontStyle = fontStyle;
    m_fontWeight = fontWeight;
    m_stripPath = stripPath;
    if (auto* custom = dynamic_cast<wxRadioButton*>(FindWindow(ControlId::kStripPdfPage)))
        custom->SetLabel(stripPath.empty() ? LangText("MARKSDET/CUSTOMSTRIP")
                                           : wxFileName(stripPath).GetFullName());
    // ChangeValue sends no text event, so a refresh is not mistaken for typing. Equal text is left
    // alone, which keeps the caret and selection of someone working in the field.
    if (m_infoText->GetValue() != infoText)
        m_infoText->ChangeValue(infoText);
    UpdateFontPreview();
    // Both flags stay false when there is no current imposition, and the colour labels are then
    // all removed below.
    bool colourNames = false;
    bool processOnly = false;
    UpdatePreviewText(colourNames, processOnly);
    wxGPanel* infoGroup = FindGroup(PaletteId::kInfoGroup);
    if (infoGroup && m_preview->GetParent() == infoGroup) {
        // The group is updated before the wrapping, which takes its width from the group's client
        // size.
        infoGroup->UpdateEnabled(true, oneSided);
        WrapPreview(*infoGroup);
    }
    if (infoGroup)
        UpdateColourNames(*infoGroup, colourNames, processOnly);
    // Runs after the colour labels were added or removed, so it sees the groups with the contents
    // they will show.
    for (wxGPanel* group : m_groups)
        group->UpdateEnabled(true, oneSided);
    // Groups grow and shrink with what they show; the floating frame follows.
    GetPanel()->Relayout();
}

// The preview shows the face, style and weight at the size of the interface's own font.
void wxMarksDetailsFrame::UpdateFontPreview()
{
    // Without a face name the preview keeps the font it has.
    if (m_faceName.empty())
        return;
    const int guiSize = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize();
    const wxFont font = InfoFont(guiSize, m_fontStyle, m_fontWeight, m_faceName);
    if (font.IsOk())
        m_preview->SetFont(font);
}

void wxMarksDetailsFrame::UpdatePreviewText(bool& colourNames, bool& processOnly)
{
    wxString text;
    if (const Impo* impo = m_controller.GetCurrentImpo())
        impo->GetInfoText(text, colourNames, processOnly);
    // Wrap puts line breaks into the label itself. Setting the whole text again on each refresh
    // lets the next wrap start from unbroken text, so a wider group gets longer lines.
    m_preview->SetLabel(text);
}

// As wide as the info group leaves beside the font button.
void wxMarksDetailsFrame::WrapPreview(wxGPanel& infoGroup)
{
    // A group 300 wide with a button of 80 leaves 300 - 80 - 20 = 200. One of 180 would leave 80,
    // and the minimum of 120 is used.
    int width = infoGroup.GetClientSize().x;
    if (wxWindow* button = infoGroup.FindWindow(ControlId::kInfoFontButton))
        width -= button->GetSize().x + 20;
    m_preview->Wrap(std::max(width, kMinPreviewWidth));
}

// Reuses the labels of the last refresh from the front, creates those that lack and removes the
// surplus from the back. With four labels and two names to show, the first two get new text and
// colour and the last two go.
void wxMarksDetailsFrame::UpdateColourNames(wxGPanel& infoGroup, bool colourNames, bool processOnly)
{
    size_t used = 0;
    const Impo* impo = m_controller.GetCurrentImpo();
    if (colourNames && impo) {
        const ColourantList colourants = impo->GetSheetColourants();
        for (int i = 0; i < colourants.GetCount(); ++i) {
            // With processOnly set, colourants that are not process colours get no label.
            if (!colourants.IsProcess(i) && processOnly)
                continue;
            if (used == m_colourLabels.size()) {
                auto* label = new wxStaticText(&infoGroup, wxID_ANY, wxString());
                m_colourRow->Add(label, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 6);
                m_colourLabels.push_back(label);
            }
            wxStaticText* label = m_colourLabels[used++];
            label->SetLabel(colourants.GetName(i));
            label->SetForegroundColour(colourants.GetDisplayColour(i));
        }
    }
    // With no names wanted or no imposition, used is still 0 and this empties the row. The label
    // leaves the list and the sizer before it is destroyed, so neither keeps a pointer to it.
    while (m_colourLabels.size() > used) {
        wxStaticText* label = m_colourLabels.back();
        m_colourLabels.pop_back();
        m_colourRow->Detach(label);
        label->Destroy();
    }
}

// The dialog supplies only face and size; style and weight are carried over from the palette's
// current values. The members are not changed here: they follow when UpdateMarksDetails is next
// called.
void wxMarksDetailsFrame::ChooseInfoFont(wxCommandEvent&)
{
    wxSelectFontDialog dialog(m_controller.GetSystemFonts(), m_faceName, m_fontSize);
    // The gate is held only while the dialog is open and is released before the answer is looked
    // at, so no early return can leave it closed.
    if (!EnterBusyGate())
        return;
    const int answer = dialog.ShowModal();
    LeaveBusyGate();
    if (answer != DialogId::kOk)
        return;
    // A size the toolkit cannot build a font of sends nothing.
    const int size = dialog.GetFontSize();
    if (size <= 0)
        return;
    const wxFont font = InfoFont(size, m_fontStyle, m_fontWeight, dialog.GetFontName());
    if (!font.IsOk())
        return;
    // The values are read back from the font that was built, not from the dialog.
    const DialogEventData data(kFontEdit, font.GetPointSize(), false, font.GetFaceName(), font.GetStyle(),
                               font.GetNumericWeight());
    SendValue(*this, 0, data);
}

// Sends the chosen path and returns true, or returns false with nothing sent when no file was
// chosen. The new path is not stored in m_stripPath here.
bool wxMarksDetailsFrame::ChooseStripFile()
{
    FileDialogRequest request;
    request.title = LangText("MARKSDET/STRIPSELECT");
    request.file = m_stripPath;
    request.wildcard = "*.pdf";
    request.style = wxFD_OPEN;
    wxArrayString paths;
    if (!m_controller.ChooseFile(request, paths))
        return false;
    const DialogEventData data(kStripFileEdit, 0, false, paths[0], 0, 0);
    SendValue(*this, 0, data);
    return true;
}

void wxMarksDetailsFrame::OnLoadStrip(wxCommandEvent&)
{
    // The file is sent before the strip is switched to the PDF page, so the setting is not turned
    // on when the choice was cancelled.
    if (ChooseStripFile())
        m_controller.SetJobSetting(ControlId::kStripPdfPage, 1, true);
}

// Selecting the PDF strip without a file asks for one; without one the choice goes back.
void wxMarksDetailsFrame::OnCustomStrip(wxCommandEvent& event)
{
    // A stored path whose file no longer exists counts as no file, so the user is asked again.
    const bool haveFile = !m_stripPath.empty() && wxFileName::FileExists(m_stripPath);
    if (haveFile || ChooseStripFile()) {
        // Skip passes the selection on to the handlers that come after this one; on the other path
        // it stops here.
        event.Skip();
        return;
    }
    m_controller.RefreshAllViews();
}

// The sender decides at which window the event starts its way through the handlers. The text is
// sent as it stands, whether or not it changed.
void wxMarksDetailsFrame::SendInfoText(wxWindow& sender)
{
    const DialogEventData data(kInfoTextEdit, 0, false, m_infoText->GetValue(), 0, 0);
    SendValue(sender, ControlId::kMarksInfoNumber, data);
}

// Sends text still being typed, for callers that cannot wait for the field to lose the focus. It
// returns true in every case.
bool wxMarksDetailsFrame::TakeTypedValue()
{
    if (m_infoText && wxWindow::FindFocus() == m_infoText)
        SendInfoText(*m_infoText);
    return true;
}

void wxMarksDetailsFrame::OnInfoText(wxCommandEvent&)
{
    SendInfoText(*this);
}

void wxMarksDetailsFrame::OnInfoTextFocusLost(wxFocusEvent& event)
{
    SendInfoText(*m_infoText);
    // The text control needs the focus event for its own handling, so it must be passed on.
    event.Skip();
}
