#include "mainwindow/helpcontroller.h"

#include <utility>

#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>

#include "widgets/closekey.h"
#include "widgets/displayfit.h"

namespace {

// Below this the help's contents and page no longer fit side by side.
constexpr int kMinimumHeight = 300;

void OnHelpKey(wxFrame& frame, wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    const bool closes = IsCloseWindowKey(event) || (key == WXK_ESCAPE && modifiers == wxMOD_NONE) ||
                        (key == 'W' && modifiers == wxMOD_CONTROL);
    if (closes)
        frame.Close();
    else
        event.Skip();
}

// GTK gives every page of the contents notebook its place at once, each child at the size the
// toolkit last gave it, before the page lays itself out: the index's and the search's lists,
// still at their first small size, are then narrower than their scroll bars, which GTK
// complains of on the terminal. Laid out at the notebook's size first, they start large enough.
void LayOutEveryPage(wxFrame& frame)
{
    frame.Layout();
    auto* notebook = dynamic_cast<wxNotebook*>(frame.FindWindow(wxID_HTML_NOTEBOOK));
    if (!notebook)
        return;
    for (size_t i = 0; i < notebook->GetPageCount(); ++i) {
        notebook->GetPage(i)->SetSize(notebook->GetSize());
        notebook->GetPage(i)->Layout();
    }
}

void FocusPage(wxHtmlHelpFrame& frame)
{
    if (wxHtmlHelpWindow* help = frame.GetHelpWindow(); help && help->GetHtmlWindow())
        help->GetHtmlWindow()->SetFocus();
}

} // namespace

HelpController::HelpController(wxWindow* parent, std::function<wxRect()> placeOver)
    : wxHtmlHelpController(wxHF_DEFAULT_STYLE, parent), m_placeOver(std::move(placeOver))
{
}

wxRect HelpController::PlaceOver(const wxRect& area, const wxSize& size)
{
    wxRect display = WorkAreaHolding(area, DisplayWorkAreas());
    wxRect below = display;
    below.SetTop(area.GetTop());
    below.SetBottom(display.GetBottom());
    if (below.GetHeight() >= kMinimumHeight)
        display = below;
    return FitRectInto(wxRect(area.GetTopLeft(), size), display);
}

wxHtmlHelpFrame* HelpController::CreateHelpFrame(wxHtmlHelpData* data)
{
    wxHtmlHelpFrame* frame = wxHtmlHelpController::CreateHelpFrame(data);
    if (m_placeOver)
        frame->SetSize(PlaceOver(m_placeOver(), frame->GetSize()));
    LayOutEveryPage(*frame);
    frame->Bind(wxEVT_CHAR_HOOK, [frame](wxKeyEvent& event) { OnHelpKey(*frame, event); });
    // Shown, the window gives the keyboard to the bookmarks list, whose keys never reach the
    // window: the page takes it once the toolkit has placed it.
    frame->Bind(wxEVT_SHOW, [frame](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown())
            frame->CallAfter([frame] { FocusPage(*frame); });
    });
    return frame;
}
