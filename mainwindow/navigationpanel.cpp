/*
 * Runs the bar below the canvas that shows the current sheet, takes a typed sheet number and
 * offers buttons to move between sheets and impositions. SetPosition feeds it the state, from
 * which the label and the enabling of the buttons are derived. Button presses and accepted numbers
 * go out as events of the panel's own, and the receiver does the moving. Construction has a fixed
 * order: images are registered first, then the controls are made, and the layout comes last
 * because it measures them. One spacer keeps the navigation controls centred and shrinks when the
 * bar is narrow.
 */
#include "mainwindow/navigationpanel.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include <wx/animate.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/imaggif.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/impocontroller.h"
#include "engine/controlids.h"
#include "foundation/langtext.h"
#include "foundation/numbertext.h"
#include "host/threadevents.h"
#include "mainwindow/busyanimation.h"
#include "mainwindow/navigationimages.h"
#include "widgets/imagelookup.h"
#include "widgets/popupeditor.h"
#include "widgets/textfieldkeys.h"

// The button event carries the id of the pressed button; the command event below carries the
// panel's id and announces a typed sheet.
wxDEFINE_EVENT(wxEVT_NAVIGATION_BUTTON, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_NAVIGATION_COMMAND, wxCommandEvent);

namespace {

// The two bitmap names are keys of the image lookup and tip is a key of the language texts, not
// text to show.
struct ButtonLook {
    int id;
    const char* bitmap;
    const char* disabledBitmap;
    const char* tip;
};

// Left to right in the bar.
const ButtonLook kButtonLooks[] = {
    {wxImpoController::kVeryFirstSheetId, "IDB_UPRVNI", "IDB_UPRVNID", "NAVIG/FFIRSTTIP"},
    {wxImpoController::kFirstSheetId, "IDB_PRVNI", "IDB_PRVNID", "NAVIG/FIRSTTIP"},
    {wxImpoController::kPreviousSheetId, "IDB_PREDCHOZI", "IDB_PREDCHOZID", "NAVIG/PREVTIP"},
    {wxImpoController::kNextSheetId, "IDB_DALSI", "IDB_DALSID", "NAVIG/NEXTTIP"},
    {wxImpoController::kLastSheetId, "IDB_POSLEDNI", "IDB_POSLEDNID", "NAVIG/LASTTIP"},
    {wxImpoController::kVeryLastSheetId, "IDB_UPOSLEDNI", "IDB_UPOSLEDNID", "NAVIG/LLASTTIP"},
};

constexpr int kButtonMargin = 6;
constexpr int kSheetFieldWidth = 120;

// Indexes m_buttons, which CreateButtons fills in the order of kButtonLooks. The two orders have
// to stay the same, or LayoutRow places the wrong buttons.
enum ButtonIndex { kVeryFirst, kFirst, kPrevious, kNext, kLast, kVeryLast };

// The sheet that a typed text names: its leading run of spaces and digits, or the whole
// text when that run is empty. Only a sheet from 1 to the count is one; no sign is taken.
bool ParseTypedSheet(const wxString& typed, int sheetCount, int& sheet)
{
    // Lets the label itself be read back: "3 of 12" has the run "3 ", which gives 3. For "abc" the
    // run is empty, and the whole text is then refused below.
    std::size_t run = 0;
    while (run < typed.length() && (typed[run] == ' ' || wxIsdigit(typed[run])))
        ++run;
    wxString text = run > 0 && run < typed.length() ? typed.Left(run) : typed;
    text.Trim(true).Trim(false);
    // Refuses what the run still lets through, such as "1 2" with its inner space, and digits
    // other than 0 to 9.
    if (text.empty() || text.find_first_not_of("0123456789") != wxString::npos)
        return false;
    int number = 0;
    if (!ParseIntText(text, number))
        return false;
    if (number < 1 || number > sheetCount)
        return false;
    // Written on success alone, so the caller's value survives a refused text.
    sheet = number;
    return true;
}

} // namespace

wxBEGIN_EVENT_TABLE(NavigationPanel, wxPanel)
    EVT_BUTTON(wxImpoController::kVeryFirstSheetId, NavigationPanel::OnNavigationButton)
    EVT_BUTTON(wxImpoController::kFirstSheetId, NavigationPanel::OnNavigationButton)
    EVT_BUTTON(wxImpoController::kPreviousSheetId, NavigationPanel::OnNavigationButton)
    EVT_BUTTON(wxImpoController::kNextSheetId, NavigationPanel::OnNavigationButton)
    EVT_BUTTON(wxImpoController::kLastSheetId, NavigationPanel::OnNavigationButton)
    EVT_BUTTON(wxImpoController::kVeryLastSheetId, NavigationPanel::OnNavigationButton)
    EVT_BUTTON(NavigationPanel::kColourButtonId, NavigationPanel::OnColourSettings)
    EVT_UPDATE_UI_RANGE(wxImpoController::kVeryFirstSheetId, wxImpoController::kVeryLastSheetId,
                        NavigationPanel::OnUpdateNavigationButton)
    EVT_ERASE_BACKGROUND(NavigationPanel::OnEraseBackground)
    EVT_SIZE(NavigationPanel::OnSize)
wxEND_EVENT_TABLE()

NavigationPanel::NavigationPanel(wxWindow* parent, wxWindowID id, const wxString& programFolder,
                                 int scrollBarWidth)
    : wxPanel(parent, id, wxDefaultPosition, wxSize(100, -1), wxTAB_TRAVERSAL | wxCLIP_CHILDREN, "panel")
{
    // Must precede CreateButtons, which looks its bitmaps up by name.
    AddNavigationImages();
    CreateButtons();
    m_sheetField = new wxTextCtrl(this, kSheetFieldId, wxString(), wxDefaultPosition, wxSize(kSheetFieldWidth, -1),
                                  wxTE_CENTRE | wxTE_PROCESS_ENTER, wxDefaultValidator, "text");
    m_spacerLabel = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "staticText");
    m_previewCheck = new wxCheckBox(this, wxImpoController::kPreviewsId, LangText("NAVIG/SHOWPREVIEW"),
                                    wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
    CreateAnimation(programFolder);
    m_colourButton = new wxButton(this, kColourButtonId, LangText("NAVIG/COLORSETTINGS"), wxDefaultPosition,
                                  wxDefaultSize, 0, wxDefaultValidator, "button");
    LayoutRow(scrollBarWidth);
    // Focus and key events do not travel up to the parent as command events do, so they are bound
    // on the field itself.
    m_sheetField->Bind(wxEVT_SET_FOCUS, &NavigationPanel::OnSheetFieldSetFocus, this);
    m_sheetField->Bind(wxEVT_KILL_FOCUS, &NavigationPanel::OnSheetFieldKillFocus, this);
    m_sheetField->Bind(wxEVT_CHAR, &NavigationPanel::OnSheetFieldChar, this);
    // The click selects the shown "1 of 2": the number typed next replaces it.
    SelectAllOnClickIn(*m_sheetField);
}

void NavigationPanel::CreateButtons()
{
    for (std::size_t i = 0; i < std::size(kButtonLooks); ++i) {
        const ButtonLook& look = kButtonLooks[i];
        const wxBitmap bitmap = LookupBitmap(look.bitmap);
        auto* button = new wxBitmapButton(this, look.id, bitmap, wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW,
                                          wxDefaultValidator, "button");
        button->SetBitmapDisabled(LookupBitmap(look.disabledBitmap));
        button->SetToolTip(LangText(look.tip));
        const wxSize size = button->GetSize();
        // Widens the button to the bitmap plus the margin, 16 + 6 = 22 pixels, unless its natural
        // width is larger; the height stays as the toolkit chose it.
        button->SetInitialSize(wxSize(std::max(size.x, bitmap.GetWidth() + kButtonMargin), size.y));
        m_buttons[i] = button;
    }
}

// Without the files the control stays empty and takes no room: the toolkit's default size of
// an empty animation would make the bar taller and wider than the canvas.
void NavigationPanel::CreateAnimation(const wxString& programFolder)
{
    m_animation = new wxAnimationCtrl(this, ControlId::kBusyAnimation, wxNullAnimation, wxDefaultPosition,
                                      wxSize(1, 1), wxBORDER_NONE | wxAC_NO_AUTORESIZE, "animationctrl");
    m_animation->SetInitialSize(wxSize(1, 1));
    const wxFileName working(programFolder, kWorkingAnimationFile);
    const wxFileName done(programFolder, kWorkDoneImageFile);
    wxAnimation animation;
    if (working.FileExists() && animation.LoadFile(working.GetFullPath(), wxANIMATION_TYPE_GIF)) {
        m_animation->SetAnimation(animation);
        m_animation->SetInitialSize(animation.GetSize());
    }
    // Loading the rest picture through wxImage needs a GIF handler. The check avoids registering a
    // second one, and wxImage takes ownership of the new handler.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_GIF))
        wxImage::AddHandler(new wxGIFHandler);
    wxImage rest;
    if (done.FileExists() && rest.LoadFile(done.GetFullPath(), wxBITMAP_TYPE_GIF)) {
        m_animation->SetInactiveBitmap(wxBitmap(rest));
        // When both files load, the rest picture's size replaces that of the animation.
        m_animation->SetInitialSize(rest.GetSize());
    }
}

// The navigation controls centre over the canvas's client area: the block on their right
// ends up scrollBarWidth wider than the block on their left. The spacer that balances the
// two blocks gives way when the bar is narrow: the bar's least width is that of its
// controls, so that it never pushes the canvas out of a small display.
void NavigationPanel::LayoutRow(int scrollBarWidth)
{
    const int checkWidth = m_previewCheck->GetEffectiveMinSize().x;
    const int animationWidth = m_animation->GetEffectiveMinSize().x;
    const int colourWidth = m_colourButton->GetEffectiveMinSize().x;
    const int labelWidth = m_spacerLabel->GetEffectiveMinSize().x;
    // The 4 is the gap right of the check box, and the 10 below is the gap left of the label, both
    // as added to the row.
    const int left = checkWidth + animationWidth + colourWidth + 4;
    const int right = labelWidth - scrollBarWidth + 10;
    // With a left block of 226, a label of width 0 and a scroll bar of 17, right is 0 - 17 + 10 =
    // -7 and the balance 233. Placed on the right it makes that block 10 + 233 = 243, which is 17
    // more than the left.
    m_balance = std::abs(left - right);

    constexpr int kCentred = wxALIGN_CENTER_VERTICAL;
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_previewCheck, 0, kCentred | wxRIGHT, 4);
    row->Add(m_animation, 0, kCentred | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    row->Add(m_colourButton, 0, kCentred);
    // Both spacers start at 0 so that the minimum size taken below leaves the balance out. One of
    // them is chosen to grow and the other stays at 0.
    wxSizerItem* leftBalance = row->AddSpacer(0);
    row->AddStretchSpacer();
    // The outer buttons keep their room while hidden, so hiding them does not shift the others off
    // centre.
    row->Add(m_buttons[kVeryFirst], 0, kCentred | wxRIGHT | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 4);
    row->Add(m_buttons[kFirst], 0, kCentred | wxRIGHT, 4);
    row->Add(m_buttons[kPrevious], 0, kCentred | wxRIGHT, 8);
    row->Add(m_sheetField, 0, kCentred | wxRIGHT, 8);
    row->Add(m_buttons[kNext], 0, kCentred | wxRIGHT, 4);
    row->Add(m_buttons[kLast], 0, kCentred | wxRIGHT, 4);
    row->Add(m_buttons[kVeryLast], 0, kCentred | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    row->Add(m_spacerLabel, 0, kCentred | wxLEFT | wxFIXED_MINSIZE, 10);
    row->AddStretchSpacer();
    wxSizerItem* rightBalance = row->AddSpacer(0);
    m_balanceSpacer = left < right ? leftBalance : rightBalance;
    SetSizerAndFit(row);
    SetMinSize(row->GetMinSize());
    // Comes after the minimum size is fixed; earlier, the balance would count as part of the bar's
    // least width.
    FitBalance(m_balance);
}

void NavigationPanel::FitBalance(int width)
{
    // Limits the width to between 0 and the full balance: a bar narrower than its controls yields
    // a negative width, which becomes 0.
    const int balance = std::max(0, std::min(width, m_balance));
    // An unchanged width needs no new layout, which spares work during resizing.
    if (!m_balanceSpacer || m_balanceSpacer->GetMinSize().x == balance)
        return;
    m_balanceSpacer->SetMinSize(balance, 0);
    Layout();
}

// Gives the spacer what is left over. If the controls need 400 and the bar is 500 wide, a balance
// of 233 is cut to 100; from 633 on it gets its full width. The spacer's present width is taken
// out of the sizer's minimum first, or the result would depend on the previous size.
void NavigationPanel::OnSize(wxSizeEvent& event)
{
    event.Skip();
    if (!m_balanceSpacer)
        return;
    // What the controls leave of the bar's width goes to the balance, up to what it needs.
    FitBalance(GetClientSize().x - (GetSizer()->GetMinSize().x - m_balanceSpacer->GetMinSize().x));
}

// Stores the state and rewrites the field, dropping any half-typed number. The buttons follow at
// the next UI update. A negative totalSheets means that there is no overall total to show.
void NavigationPanel::SetPosition(int currentSheet, int sheetCount, int totalSheets, bool firstImpo, bool lastImpo)
{
    m_currentSheet = currentSheet;
    m_sheetCount = sheetCount;
    m_totalSheets = totalSheets;
    m_firstImpo = firstImpo;
    m_lastImpo = lastImpo;
    UpdateLabel();
}

void NavigationPanel::UpdateLabel()
{
    wxString text = m_sheetCount < 1
                        ? LangText("NAVIG/EMPTY")
                        : wxString::Format("%i %s %i", m_currentSheet, LangText("NAVIG/FROM"), m_sheetCount);
    // Zero still counts as a total. With sheet 3 of 12 and a total of 40 the field ends in "12
    // (40)".
    if (m_totalSheets >= 0) {
        text = wxString::Format("%s%s%i%s", text, " (", m_totalSheets, ")");
        m_sheetField->SetToolTip(LangText("NAVIG/SHEETMORETIP"));
    } else {
        m_sheetField->SetToolTip(LangText("NAVIG/SHEETTIP"));
    }
    // ChangeValue sends no text event, unlike SetValue, so rewriting the label does not look like
    // typing.
    m_sheetField->ChangeValue(text);
}

// A refused text is replaced by the label of the current sheet and nothing is sent. With no sheets
// every number is refused. A label showing a valid sheet reads back as that sheet, so leaving the
// field untouched still sends the command; receivers have to cope with the sheet that is already
// current.
void NavigationPanel::ApplySheetNumber()
{
    int sheet = 0;
    if (!ParseTypedSheet(m_sheetField->GetValue(), m_sheetCount, sheet)) {
        UpdateLabel();
        return;
    }
    // Set before the event goes out, because the event does not carry the number.
    m_currentSheet = sheet;
    UpdateLabel();
    wxCommandEvent event(wxEVT_NAVIGATION_COMMAND, GetId());
    event.SetEventObject(this);
    ProcessWindowEvent(event);
}

void NavigationPanel::ShowBusyAnimation(bool previewsOn)
{
    // Stops a running animation before hiding it. Showing the control does not start it; that is
    // left to the caller. The row reserves its space either way, so the layout does not jump.
    if (!previewsOn && m_animation->IsPlaying())
        m_animation->Stop();
    m_animation->Show(previewsOn);
}

void NavigationPanel::OnNavigationButton(wxCommandEvent& event)
{
    // Sends the press on under the same id but as the panel's own event type, handled before this
    // call returns.
    wxCommandEvent navigation(wxEVT_NAVIGATION_BUTTON, event.GetId());
    navigation.SetEventObject(this);
    ProcessWindowEvent(navigation);
}

// The dialog opens later, when the application object handles the queued event.
void NavigationPanel::OnColourSettings(wxCommandEvent&)
{
    PostThreadEvent(kEventChooseColours);
}

void NavigationPanel::OnUpdateNavigationButton(wxUpdateUIEvent& event)
{
    // On sheet 1 of the second imposition, "first" is disabled but "previous" stays enabled,
    // because it can still step into the imposition before. With no sheets and a current sheet of
    // 0, both flags are true.
    const bool onFirst = m_currentSheet <= 1;
    const bool onLast = m_currentSheet >= m_sheetCount;
    switch (event.GetId()) {
    case wxImpoController::kFirstSheetId: event.Enable(!onFirst); break;
    case wxImpoController::kLastSheetId: event.Enable(!onLast); break;
    case wxImpoController::kVeryFirstSheetId:
    case wxImpoController::kPreviousSheetId: event.Enable(!(onFirst && m_firstImpo)); break;
    case wxImpoController::kNextSheetId: event.Enable(!(onLast && m_lastImpo)); break;
    case wxImpoController::kVeryLastSheetId:
        // Hidden with a single imposition; its state is left alone then.
        if (m_totalSheets >= 0)
            event.Enable(!(onLast && m_lastImpo));
        break;
    default: break;
    }
}

void NavigationPanel::OnEraseBackground(wxEraseEvent& event)
{
    event.Skip();
}

void NavigationPanel::OnSheetFieldSetFocus(wxFocusEvent& event)
{
    SendFieldEvent(wxEVT_POPUP_OPENED);
    event.Skip();
}

void NavigationPanel::OnSheetFieldKillFocus(wxFocusEvent& event)
{
    // The number is applied before the closing event, so whoever handles that event finds the new
    // sheet in place.
    ApplySheetNumber();
    SendFieldEvent(wxEVT_POPUP_CLOSED);
    event.Skip();
}

void NavigationPanel::OnSheetFieldChar(wxKeyEvent& event)
{
    // Enter and Escape are used up here and not skipped, so the text control does not act on them
    // as well. Escape puts the label back without sending anything, and the focus stays in the
    // field.
    switch (event.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: ApplySheetNumber(); break;
    case WXK_ESCAPE: UpdateLabel(); break;
    default: event.Skip(); break;
    }
}

// Reports the field as if it were a popup editor opening or closing. The event starts at the field
// and, being a command event, travels up through the parent windows until one handles it.
void NavigationPanel::SendFieldEvent(wxEventType type)
{
    wxCommandEvent event(type, kSheetFieldId);
    event.SetEventObject(m_sheetField);
    m_sheetField->ProcessWindowEvent(event);
}
