/*
 * Runs a window on one page group, with the thumbnail list and the property fields in one panel. A
 * field's change event rises to the frame, which reads it with ReadChange and hands the value to
 * the list to apply to the selected pages; the other way, methods such as SetRepeatField put
 * values into the fields. Construction has two stages: the constructor builds and binds, and
 * CompleteConstruction, called by Open, sets sizes, title and thumbnails. The destructor stores
 * the window's placement unless the layout has been saved already.
 */
#include "dialogs/pagesframe.h"

#include <algorithm>

#include <wx/display.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/impocontroller.h"
#include "dialogs/dialogids.h"
#include "dialogs/fieldfloor.h"
#include "dialogs/pageslist.h"
#include "engine/impo.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "foundation/refreshhint.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"
#include "model/placementlimits.h"
#include "model/sourcepage.h"
#include "widgets/lockbutton.h"
#include "widgets/lockpanel.h"
#include "widgets/msgdialog.h"
#include "widgets/palettepanel.h"
#include "widgets/spintext.h"
#include "widgets/valuechangeddata.h"

namespace {

constexpr int kDeletePageMessage = 10;
constexpr int kYesNo = 12;
constexpr int kYes = 4;
// A page's own scale goes no higher: a typed value above it is refused with a box.
constexpr double kMaxPageScalePercent = 100000;

// Field ids by side: 0 top, 1 right, 2 bottom, 3 left.
constexpr int kTrimIds[] = {DialogId::kTrimTop, DialogId::kTrimRight, DialogId::kTrimBottom, DialogId::kTrimLeft};
constexpr int kBleedIds[] = {DialogId::kBleedTop, DialogId::kBleedRight, DialogId::kBleedBottom,
                             DialogId::kBleedLeft};

// Turns a field's id back into its side: kTrimRight gives 1. The id ranges bound in the
// constructor hold only ids from these tables, so the handlers don't meet the -1.
int SideOf(const int (&ids)[4], int id)
{
    for (int side = 0; side < 4; ++side) {
        if (ids[side] == id)
            return side;
    }
    return -1;
}

// Wide enough for the longest value at the GUI font, never narrower than the given width.
int FieldWidth(wxWindow* window, const wxString& longest, int minimum)
{
    // A text 50 pixels wide with a minimum of 60 gives 62; one of 40 gives 60.
    return std::max(minimum, window->GetTextExtent(longest).x + 12);
}

} // namespace

// Takes the lowest free id from 3500 to 3599, which limits the windows to 100 at a time. The
// result is null when all ids are in use.
wxPagesFrame* wxPagesFrame::Open(wxWindow* parent, wxImpoController* controller, int groupId)
{
    for (int id = DialogId::kPagesWindowFirst; id <= DialogId::kPagesWindowLast; ++id) {
        if (wxWindow::FindWindowById(id))
            continue;
        // The letter A only fills the title for now; CompleteConstruction sets the suffix from the
        // group's own letter.
        auto* frame = new wxPagesFrame(parent, id, LangText("PAGES/TITLEGROUP") + "A", DockFloating, controller,
                                       PaletteMinimiseButton | PaletteCloseButton | PaletteExpandButton |
                                           PaletteMenuButton,
                                       groupId);
        frame->CompleteConstruction();
        return frame;
    }
    return nullptr;
}

wxPagesFrame::wxPagesFrame(wxWindow* parent, wxWindowID id, const wxString& title, int dockType,
                           wxImpoController* controller, long panelStyle, int groupId)
    : wxToolFrame(parent, id, title, title, wxString(), 0, dockType, controller, panelStyle, true, groupId, true),
      m_controller(controller)
{
    SetDefaultSize(100, 100);
    controller->SetPagesWindowId(GetId(), groupId);

    m_list = new wxPagesList(GetPanel(), wxID_ANY, wxDefaultPosition, wxDefaultSize, controller, groupId, this);
    AddControl(m_list, 0, false, false, JobMode::kEveryModeMask, wxALL, 0);
    BuildProperties();
    GetPanel()->SetGrowableRow(0);
    GetPanel()->SetGrowablePage(1);

    SetAcceleratorTable(controller->GetCommonAccelerators());
    // These keys work while the focus is in the list, not while it is in a property field, as the
    // list is no parent of the fields.
    m_list->SetAcceleratorTable(controller->GetPagesAccelerators());

    Bind(wxEVT_UPDATE_UI, &wxPagesFrame::OnUpdateTitle, this, GetId());
    Bind(wxEVT_MENU, &wxPagesFrame::OnSelectAll, this, DialogId::kSelectAll);
    Bind(wxEVT_MENU, &wxPagesFrame::OnSelectNone, this, DialogId::kSelectNone);
    Bind(wxEVT_MENU, &wxPagesFrame::OnDeletePage, this, DialogId::kDeletePage);
    Bind(wxEVT_VALUE_CHANGED, &wxPagesFrame::OnRepeatChanged, this, DialogId::kPageRepeat);
    Bind(wxEVT_VALUE_CHANGED, &wxPagesFrame::OnScaleChanged, this, DialogId::kPageScale);
    // Binds a range, which relies on the four bleed ids being consecutive, from kBleedLeft 3916 to
    // kBleedBottom 3919. The trim ids in the next line run from 3893 to 3896 in the same way.
    Bind(wxEVT_VALUE_CHANGED, &wxPagesFrame::OnBleedChanged, this, DialogId::kBleedLeft, DialogId::kBleedBottom);
    Bind(wxEVT_VALUE_CHANGED, &wxPagesFrame::OnTrimChanged, this, DialogId::kTrimLeft, DialogId::kTrimBottom);
    Bind(wxEVT_LOCK_TOGGLED, &wxPagesFrame::OnBleedLock, this, DialogId::kBleedLock);
    Bind(wxEVT_LOCK_TOGGLED, &wxPagesFrame::OnTrimLock, this, DialogId::kTrimLock);
}

wxPagesFrame::~wxPagesFrame()
{
    // The list is a child window and outlives this destructor's body, so it has to let go of the
    // frame first.
    m_list->DetachFrame();
    // Once the layout is saved, neither the placement nor the current group is touched by a
    // closing window.
    if (wxPaletteFrame::IsLayoutSaved())
        return;
    m_controller->SetWindowPlacement(GetTitle(), GetScreenRect(), m_dockType, GetPanel()->GetState(),
                                     m_list->GetThumbnailSize());
    m_controller->SetCurrentPageGroup(-1);
}

void wxPagesFrame::BuildProperties()
{
    wxPalettePanel* panel = GetPanel();
    m_pageLine = new wxStaticText(panel, wxID_ANY, LangText("PAGES/PAGE"));
    m_fileLine = new wxStaticText(panel, wxID_ANY, LangText("PAGES/FILE"));
    AddControl(m_pageLine, 3, false, true, JobMode::kEveryModeMask, wxLEFT | wxRIGHT | wxTOP, 0);
    AddControl(m_fileLine, 3, false, true, JobMode::kEveryModeMask, wxLEFT | wxRIGHT | wxTOP, 0);

    m_repeatLabel = new wxStaticText(panel, wxID_ANY, LangText("PAGES/REPEAT"));
    m_repeatField = new SpinText(panel, DialogId::kPageRepeat, kUnitFactor, 0, FieldWidth(panel, "1000x", 60), true);
    m_repeatField->SetMin(0, true);
    // The refusal is bound on the field and OnRepeatChanged on the frame, so a count above the
    // limit ends at the field and never reaches the pages.
    RefuseAbove(*m_repeatField, kMaxRepeatCount, "MSG/REPEATABOVE", *m_controller);
    m_repeatField->SetToolTip(LangText("PAGES/REPEATTIP"));
    m_scaleLabel = new wxStaticText(panel, wxID_ANY, LangText("PAGES/SCALE"));
    m_scaleField =
        new SpinText(panel, DialogId::kPageScale, kUnitPercent, 3, FieldWidth(panel, "100000.000 %", 60), true);
    // The lowest scale lies just above 0, as a page scaled by 0 would vanish.
    m_scaleField->SetMin(0.001, true);
    RefuseAbove(*m_scaleField, kMaxPageScalePercent, "MSG/PAGESCALEABOVE", *m_controller);
    m_scaleField->SetToolTip(LangText("PAGES/SCALETIP"));
    auto* grid = new wxFlexGridSizer(2, 2, 2, 5);
    grid->Add(m_repeatLabel, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_repeatField, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    grid->Add(m_scaleLabel, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_scaleField, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    grid->AddGrowableCol(1);
    AddSizer(grid, 3, false, true, JobMode::kEveryModeMask, wxALL, 0);

    m_propertiesPanel = new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE,
                                    "panel");
    // The row holds the column, and the column at first holds both groups. ArrangePropertyGroups
    // moves the bleed group between the two sizers as the width allows.
    m_rowSizer = new wxBoxSizer(wxHORIZONTAL);
    m_columnSizer = new wxBoxSizer(wxVERTICAL);
    m_rowSizer->Add(m_columnSizer, 0);
    m_propertiesPanel->SetSizer(m_rowSizer);

    const int lengthWidth = FieldWidth(panel, "-999.999 mm", 50);
    m_trimGroup = new wxLockPanel(m_propertiesPanel, DialogId::kPageTrimGroup, LangText("PAGES/TRIM"), 4, true);
    const char* const trimLabels[] = {"PAGES/TRIMTOP", "PAGES/TRIMBOTTOM", "PAGES/TRIMLEFT", "PAGES/TRIMRIGHT"};
    // The fields are made in the order top, bottom, left, right but stored by side number. Step i
    // = 1 is the bottom, side 2: it takes kTrimIds[2], kTrimBottom, and lands in m_trimFields[2].
    // The label tables have to keep this same order.
    const int trimSides[] = {0, 2, 3, 1};
    for (int i = 0; i < 4; ++i)
        m_trimFields[trimSides[i]] = m_trimGroup->AddField(kTrimIds[trimSides[i]], LangText(trimLabels[i]), lengthWidth);
    m_trimGroup->SetToolTips(LangText("PAGES/TRIMTIP"));

    m_bleedGroup = new wxLockPanel(m_propertiesPanel, DialogId::kPageBleedGroup, LangText("PAGES/BLEED"), 4, true);
    const char* const bleedLabels[] = {"PAGES/BLEEDTOP", "PAGES/BLEEDBOTTOM", "PAGES/BLEEDLEFT", "PAGES/BLEEDRIGHT"};
    for (int i = 0; i < 4; ++i) {
        SpinText* field = m_bleedGroup->AddField(kBleedIds[trimSides[i]], LangText(bleedLabels[i]), lengthWidth);
        // A bleed can't go below 0, unlike a trim offset, which leaves negative numbers free for
        // SetBleedField to mean no common value.
        field->SetMin(0, true);
        m_bleedFields[trimSides[i]] = field;
    }
    m_bleedGroup->SetToolTips(LangText("PAGES/BLEEDTIP"));

    m_columnSizer->Add(m_trimGroup, 0);
    m_columnSizer->Add(m_bleedGroup, 0, wxTOP, 3);
    // Chooses the arrangement for the present width before the panel takes the groups in.
    ArrangePropertyGroups();
    AddControl(m_propertiesPanel, 3, false, true, JobMode::kEveryModeMask, wxALL, 0);
}

// Sides outside 0 to 3 give null, which SetTrimField takes as nothing to do.
SpinText* wxPagesFrame::GetTrimField(int side) const
{
    return side >= 0 && side < 4 ? m_trimFields[side] : nullptr;
}

SpinText* wxPagesFrame::GetBleedField(int side) const
{
    return side >= 0 && side < 4 ? m_bleedFields[side] : nullptr;
}

bool wxPagesFrame::IsBleedBesideTrim() const
{
    // GetItem looks only at the row's direct items, so a bleed group inside the column isn't found
    // and counts as below.
    return m_rowSizer && m_bleedGroup && m_rowSizer->GetItem(m_bleedGroup) != nullptr;
}

void wxPagesFrame::ArrangePropertyGroups()
{
    // Does nothing until BuildProperties has made the groups and their sizers.
    if (!m_trimGroup || !m_bleedGroup || !m_rowSizer || !m_columnSizer)
        return;
    // Groups 150 and 160 pixels wide need 150 + 160 + 13 = 323 pixels of client width to stand
    // side by side.
    const int needed = m_trimGroup->GetSize().x + m_bleedGroup->GetSize().x + 13;
    const bool beside = needed <= GetClientSize().x;
    // Most size changes don't cross that width, and this return spares them a new layout.
    if (beside == IsBleedBesideTrim())
        return;
    if (beside) {
        // Detach takes the group out of its sizer without destroying it. It has to come before
        // Add, since a window can be in one sizer only.
        m_columnSizer->Detach(m_bleedGroup);
        m_rowSizer->Add(m_bleedGroup, 0, wxLEFT, 5);
    } else {
        m_rowSizer->Detach(m_bleedGroup);
        m_columnSizer->Add(m_bleedGroup, 0, wxTOP, 3);
    }
    GetPanel()->Layout();
}

// ---- Palette framework ----

void wxPagesFrame::CompleteConstruction()
{
    // While this is set, OnFrameSize skips both the rearranging and the base class's handling, so
    // the sizes set below don't trigger them.
    SetConstructionPending(true);
    // The list's minimum and first size are measured with thumbnails of size 3. The user's own
    // size, m_userValue, is applied only after the base class has completed its part.
    m_list->SetThumbSize(3);
    ApplyListMinimum();
    m_list->SetSize(m_list->GetMinSize());
    wxToolFrame::CompleteConstruction();
    wxString letter;
    if (Impo* impo = m_controller->GetCurrentImpo())
        impo->GetGroupLetter(letter, m_list->GetGroupId(), false);
    SetTitleSuffix(letter);
    // A stored placement keeps the size the user gave it, whatever the thumbnails.
    m_list->SetThumbnailSize(m_userValue);
    m_list->RefreshAll();
}

// Sets the list's minimum for the present thumbnails and returns by how much the list falls short
// of it. The result is never negative: a list that is large enough gives 0.
wxSize wxPagesFrame::ApplyListMinimum()
{
    int width = 0;
    int height = 0;
    m_list->GetCellSize(width, height);
    const wxSize middle = wxPagesList::ThumbnailPixels(3);
    // GetMetric answers -1 where the system has no such value, so 14 is the least width counted
    // for the scroll bar.
    const int scrollBar = std::max(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_list), 14);
    // Wide enough for two size 3 thumbnails or one present cell, whichever needs more. With
    // thumbnails of 80, a cell of 200 and a bar of 17, that is max(174, 207) + 3 + 17 = 227.
    const wxSize minimum(std::max(2 * (middle.x + 7), width + 7) + 3 + scrollBar, height + 10);
    m_list->SetMinSize(minimum);
    m_list->SetMinimumListSize(minimum.x, minimum.y);
    const wxSize now = m_list->GetSize();
    return wxSize(std::max(0, minimum.x - now.x), std::max(0, minimum.y - now.y));
}

// The growth may be negative, which makes the frame smaller.
void wxPagesFrame::ResizeBy(const wxSize& growth)
{
    if (growth == wxSize(0, 0))
        return;
    wxSize size = GetSize() + growth;
    const wxRect screen = wxDisplay(this).GetClientArea();
    // The height ends at the bottom of the display's work area but doesn't go under the frame's
    // minimum. With the top edge at 700 and the area ending at 1040, 340 pixels remain. GetBottom
    // is the last row inside the area, hence the + 1.
    size.y = std::min(size.y, std::max(screen.GetBottom() + 1 - GetPosition().y, GetMinSize().y));
    SetSize(size);
}

void wxPagesFrame::FitThumbnailRows(int rows)
{
    // The new minimum is set even for a minimised panel; only the resizing is left out then.
    const wxSize growth = ApplyListMinimum();
    if (GetPanel()->IsMinimised())
        return;
    int width = 0;
    int height = 0;
    m_list->GetCellSize(width, height);
    // The columns of the list once it is as wide as it must be, without a scroll bar: the
    // rows all fit then, or the rows asked for are fewer than the pages fill.
    const int columns = std::max(1, (m_list->GetSize().x + growth.x - 3) / (width + 7));
    const PageGroup* group = m_list->GetGroup();
    const int count = group ? group->GetCount() : 0;
    // Rounds up: 10 pages in 4 columns fill (10 + 3) / 4 = 3 rows. A missing or empty group counts
    // as one row.
    const int filled = std::max(1, (count + columns - 1) / columns);
    // A request for 5 rows shows 3 if the pages fill only 3, and a request for 0 shows 1.
    const int shown = std::min(std::max(rows, 1), filled);
    // The height is set exactly, so it can shrink too: 3 rows of cells 90 high need 3 * 100 = 300,
    // and a list 350 high gives a growth of -50.
    ResizeBy(wxSize(growth.x, shown * (height + 10) - m_list->GetSize().y));
}

bool wxPagesFrame::GetLayoutValue(int& value) const
{
    value = m_list->GetGroupId();
    return true;
}

void wxPagesFrame::OnMenuButton(int x, int y)
{
    // The point comes in the panel's coordinates and the menu wants the list's, so it goes by way
    // of the screen.
    const wxPoint at = m_list->ScreenToClient(GetPanel()->ClientToScreen(wxPoint(x, y)));
    m_list->ShowContextMenu(at.x, at.y);
}

void wxPagesFrame::RefreshContent()
{
    m_list->RefreshAll();
    Refresh(true);
}

void wxPagesFrame::OnShowContent()
{
    m_list->SetFocus();
}

void wxPagesFrame::OnFrameSize(wxSizeEvent& event)
{
    if (IsConstructionPending()) {
        event.Skip();
        return;
    }
    // The groups move first, so the base class lays out the arrangement that fits the new width.
    ArrangePropertyGroups();
    wxToolFrame::OnFrameSize(event);
}

void wxPagesFrame::OnActivateFrame(wxActivateEvent& event)
{
    // Windows that get activated while the program shuts down must not change the current group.
    if (wxPaletteFrame::IsLayoutSaved())
        return;
    if (event.GetActive()) {
        OnShowContent();
        m_list->MakeCurrentGroup();
    }
    wxToolFrame::OnActivateFrame(event);
}

// ---- What the list sets ----

void wxPagesFrame::SetInfoTexts(const wxString& pageText, const wxString& fileText)
{
    m_pageLine->SetLabel(pageText);
    m_fileLine->SetLabel(fileText);
}

namespace {

// A labelled number field: a text in place of the number, or the number itself.
void ShowNumber(wxStaticText* label, SpinText* field, bool enabled, double value, bool valid, const wxString& text)
{
    label->Enable(enabled);
    field->Enable(enabled);
    // A disabled field is emptied whatever was passed, and a given text wins over the number.
    if (!enabled)
        field->SetText(wxString());
    else if (!text.empty())
        field->SetText(text);
    else
        field->SetValue(value, valid);
}

} // namespace

void wxPagesFrame::SetRepeatField(bool enabled, int count, const wxString& text)
{
    // A count of -1 is shown as no valid number; SetScaleField treats -1.0 likewise.
    ShowNumber(m_repeatLabel, m_repeatField, enabled, count, count != -1, text);
}

void wxPagesFrame::SetScaleField(bool enabled, double factor, const wxString& text)
{
    ShowNumber(m_scaleLabel, m_scaleField, enabled, factor, factor != -1.0, text);
}

void wxPagesFrame::SetTrimField(bool enabled, int side, double offset, bool differs)
{
    SpinText* field = GetTrimField(side);
    if (!field)
        return;
    // A trim offset may be negative, so a separate flag and no special number says that the pages
    // differ.
    if (enabled)
        field->SetValue(offset, !differs);
    else
        field->SetValue(0, false);
    // The flag applies to the whole group though the call is for one side, so after calls for
    // several sides the last one decides.
    m_trimGroup->Enable(enabled);
}

void wxPagesFrame::SetBleedField(bool enabled, int side, double bleed)
{
    SpinText* field = GetBleedField(side);
    if (!field)
        return;
    if (enabled)
        field->SetValue(bleed, bleed >= 0);
    else
        field->SetValue(0, false);
    m_bleedGroup->Enable(enabled);
}

void wxPagesFrame::EnableTrim(bool enabled)
{
    m_trimGroup->Enable(enabled);
}

void wxPagesFrame::EnableBleed(bool enabled)
{
    m_bleedGroup->Enable(enabled);
}

void wxPagesFrame::FocusField(SpinText* field)
{
    // A field can't take the focus while it is hidden or disabled, so the panel is expanded and
    // the field enabled first.
    if (GetPanel()->GetState() != wxPalettePanel::Expanded)
        GetPanel()->Expand();
    field->Enable();
    field->SelectAll();
    field->SetFocus();
}

void wxPagesFrame::FocusRepeat()
{
    FocusField(m_repeatField);
}

void wxPagesFrame::FocusScale()
{
    FocusField(m_scaleField);
}

void wxPagesFrame::ShowStatus(const wxString& text)
{
    SetStatusText(text);
}

void wxPagesFrame::KeepThumbnailSize(int size)
{
    SetUserValue(size);
}

bool wxPagesFrame::IsShuttingDown() const
{
    return wxPaletteFrame::IsLayoutSaved();
}

void wxPagesFrame::OpenGroupWindow(int groupId)
{
    // With no free window id left Open returns null, and the request has no effect.
    Open(GetParent(), m_controller, groupId);
}

void wxPagesFrame::GetCellSize(int& width, int& height) const
{
    width = 0;
    height = 0;
    if (m_list)
        m_list->GetCellSize(width, height);
}

void wxPagesFrame::ClearInsertionMarkers()
{
    for (int dockType : {DockLeftColumn, DockCanvasBand, DockFloating}) {
        for (wxPaletteFrame* frame : GetDockList(dockType)) {
            if (auto* pages = dynamic_cast<wxPagesFrame*>(frame)) {
                pages->m_list->ClearInsertionMarkers();
                return;
            }
        }
    }
}

// ---- Events ----

void wxPagesFrame::OnUpdateTitle(wxUpdateUIEvent& event)
{
    event.Skip();
    const int groupId = m_list->GetGroupId();
    // A group removed elsewhere closes its window here, at the next update event. The test comes
    // before the letter is looked up, since the group no longer has one.
    if (!m_controller->GetPageSources().HasGroup(groupId)) {
        Close(false);
        return;
    }
    wxString letter;
    if (Impo* impo = m_controller->GetCurrentImpo())
        impo->GetGroupLetter(letter, groupId, false);
    // Update events come often, so the title is set only when the letter has changed.
    if (letter != GetTitleSuffix())
        SetTitleSuffix(letter);
    GetPanel()->SetCaption(LangText("PAGES/TITLEGROUP") + letter);
}

void wxPagesFrame::OnSelectAll(wxCommandEvent&)
{
    m_list->SelectAllPages();
}

void wxPagesFrame::OnSelectNone(wxCommandEvent&)
{
    m_list->SelectNoPages();
}

void wxPagesFrame::OnDeletePage(wxCommandEvent&)
{
    const PageGroup* group = m_list->GetGroup();
    // Without a selection there is nothing to delete, and no question is asked.
    if (!group || group->CountSelected() == 0)
        return;
    wxMsgDialog question(m_controller->GetParentWindow(), kDeletePageMessage, true, kYesNo,
                         LangText("MSG/DELETEPAGE"), LangText("MSG/QUERY"));
    if (question.ShowModal() == kYes)
        m_list->DeleteSelected();
}

namespace {

// The value of a field's change, unless the field holds none; final marks the last change of
// a locked group's copy, and every plain edit.
bool ReadChange(const wxCommandEvent& event, double& value, bool& final)
{
    const auto* data = dynamic_cast<const ValueChangedData*>(event.GetClientObject());
    // A change marked as an echo is dropped, so it isn't applied to the pages.
    if (!data || data->echo)
        return false;
    // The event carries a number even when the field shows none, so the field itself is asked as
    // well.
    if (const auto* field = dynamic_cast<const SpinText*>(event.GetEventObject())) {
        double shown = 0;
        if (!field->GetValue(shown))
            return false;
    }
    value = data->value;
    // The valid flag has a second use here: a locked group sends one change for each side, and the
    // last has it set.
    final = data->valid;
    return true;
}

} // namespace

void wxPagesFrame::OnRepeatChanged(wxCommandEvent& event)
{
    double value = 0;
    bool final = false;
    // The repeat field belongs to no lock group, so final plays no part; the same holds for the
    // scale.
    if (ReadChange(event, value, final))
        m_list->SetRepeatForSelected(static_cast<int>(value));
}

void wxPagesFrame::OnScaleChanged(wxCommandEvent& event)
{
    double value = 0;
    bool final = false;
    if (ReadChange(event, value, final))
        m_list->SetScaleForSelected(value);
}

void wxPagesFrame::OnBleedChanged(wxCommandEvent& event)
{
    double value = 0;
    bool final = false;
    // In a locked group this runs once for each copied side, and final tells the list which call
    // ends the edit.
    if (ReadChange(event, value, final))
        m_list->SetBleedForSelected(SideOf(kBleedIds, event.GetId()), value, final);
}

void wxPagesFrame::OnTrimChanged(wxCommandEvent& event)
{
    double value = 0;
    bool final = false;
    if (ReadChange(event, value, final))
        m_list->SetTrimForSelected(SideOf(kTrimIds, event.GetId()), value, final);
}

void wxPagesFrame::OnBleedLock(wxCommandEvent& event)
{
    ApplyLock(event, false);
}

void wxPagesFrame::OnTrimLock(wxCommandEvent& event)
{
    ApplyLock(event, true);
}

// Locking copies the selected pages' top value to the other three sides as one step.
void wxPagesFrame::ApplyLock(wxCommandEvent& event, bool trim)
{
    event.Skip();
    const auto* lock = dynamic_cast<const FlagPairData*>(event.GetClientObject());
    const PageGroup* group = m_list->GetGroup();
    // Unlocking changes no values, and neither does locking without a selection.
    if (!lock || !lock->GetState() || !group || group->CountSelected() == 0)
        return;
    Margins common;
    if (trim)
        m_list->GetCommonTrim(common);
    else
        m_list->GetCommonBleed(common);
    // A top that differs among the pages reads -1: the first selected page's value stands.
    if (common.GetTop() == -1) {
        // Pages that all have a trim offset of -1 get here too; the first selected page then gives
        // the same -1.
        for (int i = 0; i < group->GetCount(); ++i) {
            if (group->IsSelected(i)) {
                const SourcePage& page = group->GetPage(i);
                common.SetTop(trim ? page.GetTrimOffsets().GetTop() : page.GetBleed().GetTop());
                break;
            }
        }
    }
    const double top = common.GetTop();
    // With a top of 5, left and right get 5 with final false and the bottom gets 5 with final
    // true, which closes the step. Side 2 therefore has to stay last in this list.
    for (const int side : {3, 1, 2}) {
        if (trim)
            m_list->SetTrimForSelected(side, top, side == 2);
        else
            m_list->SetBleedForSelected(side, top, side == 2);
    }
}
