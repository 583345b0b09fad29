/*
 * Shows a page number above two direction buttons and turns what the user enters into command
 * events for the windows above. The owner sets the display through SetOrder and SetNumber. User
 * input takes the other way: a child's event reaches a handler here, which builds a new event and
 * processes it synchronously. The handlers store nothing themselves, so the display follows only
 * when the owner sets it again.
 */
#include "palettes/orderpanel.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/popupedit.h"
#include "engine/controlids.h"
#include "foundation/langtext.h"
#include "widgets/dialogeventdata.h"
#include "widgets/rbpanel.h"
#include "widgets/selectionchangeddata.h"
#include "widgets/spintext.h"
#include "widgets/valuechangeddata.h"
#include "widgets/xradiobutton.h"

namespace {

// These serve both as button ids and as the radio panel's selection values, so SetOrder and
// OnRadioPanelChanged have to use the same pair.
constexpr int kFromBeginningItem = 1;
constexpr int kFromEndItem = 2;
constexpr int kOrderFieldWidth = 30;

// The radio panel of the two counting directions; tabbing onto a button selects nothing.
class OrderRadioPanel : public wxRBPanel {
public:
    OrderRadioPanel(wxWindow* parent) : wxRBPanel(parent, wxID_ANY) {}

    wxXRadioButton* AddDirection(int id, const char* labelKey)
    {
        auto* button = new wxXRadioButton(this, id, LangText(labelKey), wxDefaultPosition, wxDefaultSize,
                                          wxRB_SINGLE);
        button->SetToolTip(LangText("INFO/ORDERTIP"));
        button->Bind(wxEVT_SET_FOCUS, &OrderRadioPanel::OnButtonFocus, this);
        AddButton(button);
        return button;
    }
};

} // namespace

wxOrderPanel::wxOrderPanel(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE)
{
    const wxString tip = LangText("INFO/ORDERTIP");
    SetToolTip(tip);
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* caption = new wxStaticText(this, wxID_ANY, LangText("INFO/ORDER"));
    caption->SetToolTip(tip);
    column->Add(caption, wxSizerFlags().Border(wxBOTTOM, 2));

    m_numberField = new SpinText(this, wxID_ANY, kUnitNone, 0, FromDIP(kOrderFieldWidth), false);
    m_numberField->SetPrefixMode(true);
    m_numberField->SetToolTip(tip);
    column->Add(m_numberField, wxSizerFlags().Expand().Border(wxBOTTOM, 1));

    auto* radios = new OrderRadioPanel(this);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    m_fromBeginning = radios->AddDirection(kFromBeginningItem, "INFO/FROMBEGIN");
    // Hidden buttons keep their space, so switching between booklets and other jobs does not
    // change the panel's height.
    buttons->Add(m_fromBeginning, wxSizerFlags().Border(wxBOTTOM, 1).ReserveSpaceEvenIfHidden());
    m_fromEnd = radios->AddDirection(kFromEndItem, "INFO/FROMEND");
    buttons->Add(m_fromEnd, wxSizerFlags().ReserveSpaceEvenIfHidden());
    radios->SetSizer(buttons);
    m_radioPanel = radios;
    column->Add(radios, wxSizerFlags().Expand());
    SetSizer(column);

    m_numberField->Bind(wxEVT_VALUE_CHANGED, &wxOrderPanel::OnValueChanged, this);
    m_radioPanel->Bind(wxEVT_RADIO_PANEL_CHANGED, &wxOrderPanel::OnRadioPanelChanged, this);
}

void wxOrderPanel::ShowRadios(bool shown)
{
    m_fromBeginning->Show(shown);
    m_fromEnd->Show(shown);
}

void wxOrderPanel::SetOrder(bool fromBeginning, bool isBooklet, bool hasCommonOrder)
{
    ShowRadios(isBooklet);
    // -1 stands for positions that disagree on the direction: neither button's value is selected.
    int selection = -1;
    if (hasCommonOrder)
        selection = fromBeginning ? kFromBeginningItem : kFromEndItem;
    m_radioPanel->SetSelection(selection);
}

void wxOrderPanel::SetNumber(int source, int page, bool severalSources, bool isBooklet, bool hasCommonRef)
{
    ShowRadios(isBooklet);
    // Source and page count from 0, and a negative one means there is none to show. A page alone
    // is enough, and so is a group shared by the whole selection.
    m_hasNumber = (hasCommonRef && source >= 0) || page >= 0;
    if (!m_hasNumber) {
        m_numberField->SetPrefix(wxString());
        m_numberField->SetValue(0, false);
        return;
    }
    m_source = source;
    m_pageNumber = page + 1;
    // With a common group but different pages the field shows the letter alone.
    const bool letter = severalSources && source >= 0;
    // With several sources, source 1 and page 2 show as "B3"; with a single source the same page
    // shows as "3". A page of -1 gives the value 0 and a false second argument.
    m_numberField->SetPrefix(letter ? wxString(wxUniChar('A' + source)) : wxString());
    m_numberField->SetValue(page + 1, page >= 0);
}

// The typed text goes to the controller as it stands: it reads the group letter itself.
void wxOrderPanel::OnValueChanged(wxCommandEvent&)
{
    DialogEventData data(PopupEdit::kSelectionPage, 0, false, m_numberField->GetRawText(), 0, 0);
    // The event carries this panel's id, not the field's, so receivers can tell by it which panel
    // the entry came from.
    wxCommandEvent entered(wxEVT_POPUP_VALUE, GetId());
    entered.SetEventObject(this);
    entered.SetClientObject(&data);
    ProcessWindowEvent(entered);
    // The event does not own its client object, and data is a local variable. The pointer is valid
    // only while the handlers run and is dropped before data goes.
    entered.SetClientObject(nullptr);
}

void wxOrderPanel::OnRadioPanelChanged(wxCommandEvent& event)
{
    // An event without selection data is ignored, as is a selection other than the two directions
    // below, such as -1.
    const auto* selection = dynamic_cast<SelectionChangedData*>(event.GetClientObject());
    if (!selection)
        return;
    int id = 0;
    if (selection->GetValue() == kFromBeginningItem)
        id = ControlId::kFromBeginning;
    else if (selection->GetValue() == kFromEndItem)
        id = ControlId::kFromEnd;
    else
        return;
    // The choice is sent as a button click with the command's id, so a receiver handles it like
    // any other button command.
    wxCommandEvent clicked(wxEVT_BUTTON, id);
    clicked.SetEventObject(this);
    ProcessWindowEvent(clicked);
}
