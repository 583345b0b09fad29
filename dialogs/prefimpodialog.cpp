/*
 * Builds a small modal dialog with a check box and a bleed field and relays their events to the
 * controller. The constructor lays out the controls, binds them and then asks the controller to
 * refresh all views, after which each change passes through OnControl. ShowPrefImpoDialog holds
 * the busy gate while the dialog is open and refreshes the palettes once it has closed.
 */
#include "dialogs/prefimpodialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "app/impocontroller.h"
#include "dialogs/dialogids.h"
#include "engine/controlids.h"
#include "foundation/langtext.h"
#include "widgets/busygate.h"
#include "widgets/closekey.h"
#include "widgets/paletteframe.h"
#include "widgets/label.h"
#include "widgets/spintext.h"
#include "widgets/valuechangeddata.h"

wxPrefImpoDialog::wxPrefImpoDialog(wxWindow* parent, wxWindowID id, wxImpoController& controller)
    : wxDialog(parent, id, LangText("PREFIMPO/TITLE"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      m_controller(controller)
{
    const wxSizerFlags bordered = wxSizerFlags().Border(wxALL, 5);
    auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
    grid->Add(new wxLabel(this, wxID_ANY, LangText("PREFIMPO/BLEED")), bordered);
    // Fills the cell beside the label, so that the check box and the field share the second row.
    grid->AddSpacer(0);
    grid->Add(new wxCheckBox(this, ControlId::kRestrict, LangText("PREFIMPO/RESTRICT")),
              wxSizerFlags(bordered).CenterVertical());
    auto* bleed = new SpinText(this, ControlId::kMaxBleed, kUnitMillimetre, 3, FromDIP(60), true);
    bleed->SetMin(0, true);
    grid->Add(bleed, wxSizerFlags(bordered).CenterVertical());

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(grid);
    row->Add(new wxButton(this, DialogId::kOk, LangText("OK")), bordered);
    SetSizerAndFit(row);

    Bind(wxEVT_CHECKBOX, &wxPrefImpoDialog::OnControl, this, ControlId::kRestrict);
    Bind(wxEVT_VALUE_CHANGED, &wxPrefImpoDialog::OnControl, this);
    Bind(wxEVT_BUTTON, &wxPrefImpoDialog::OnOk, this, DialogId::kOk);
    CloseOnCloseWindowKey(*this);
    // Comes last, because the refresh can fill only controls that already exist; no initial value
    // is set here.
    m_controller.RefreshAllViews();
}

// The dialog keeps its controls' events from rising to its parent; they go to the controller,
// whose next handler, the main window, applies them like any palette's.
void wxPrefImpoDialog::OnControl(wxCommandEvent& event)
{
    m_controller.ProcessEvent(event);
}

void wxPrefImpoDialog::OnOk(wxCommandEvent&)
{
    // Stores nothing: the changes have already gone out through OnControl.
    EndModal(DialogId::kOk);
}

bool ShowPrefImpoDialog(wxWindow* parent, wxImpoController& controller)
{
    if (!EnterBusyGate())
        return false;
    wxPrefImpoDialog dialog(parent, wxID_ANY, controller);
    dialog.ShowModal();
    LeaveBusyGate();
    // The palettes show what the dialog changed (units, tool tips, the default bleed).
    wxPaletteFrame::RefreshAll();
    return true;
}
