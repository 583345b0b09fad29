#include "palettes/checkframe.h"

#include <algorithm>

#include <wx/gdicmn.h>
#include <wx/imaglist.h>
#include <wx/notebook.h>
#include <wx/statusbr.h>
#include <wx/wupdlock.h>

#include "app/impocontroller.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "model/checkresults.h"
#include "palettes/marksdetailsimages.h"
#include "palettes/palettebuilder.h"
#include "palettes/palettetable.h"
#include "widgets/imagelookup.h"
#include "widgets/messagelist.h"
#include "widgets/palettepanel.h"
#include "widgets/windowstack.h"

namespace {

constexpr int kIconSide = 12;
constexpr int kInfoImage = 0;
constexpr int kWarningImage = 1;
constexpr int kErrorImage = 2;
// A tab without an icon: the toolkit's "no image", not an index past the list.
constexpr int kNoImage = -1;

// Room for two-digit counts in the captions and the status line; a larger count may need more.
constexpr int kSampleCount = 99;
constexpr int kLeastWidth = 150;
constexpr int kLeastHeight = 100;
// A usual check's information (positions, sheets, pages and the sheet size, which wraps when
// the layout needs a larger sheet) read without scrolling.
constexpr int kShownLines = 6;

wxString CountCaption(const wxString& caption, int count)
{
    return wxString::Format("%s (%i)", caption, count);
}

// The three tabs side by side, each with its icon and a two-digit count. A tab pads its
// content by about a line's height in all, and the notebook's edges take a little more.
int TabsWidth(const wxWindow& notebook)
{
    const int padding = 2 * notebook.GetCharHeight();
    int width = padding;
    for (const char* key : {"CHECK/INFO", "CHECK/WARNING", "CHECK/ERROR"})
        width += notebook.GetTextExtent(CountCaption(LangText(key), kSampleCount)).x + kIconSide + padding;
    return width;
}

// The longest status line, with the field's margins and the size grip at the bar's end.
int StatusWidth(const wxWindow& bar)
{
    const wxString count = wxString::Format("%i", kSampleCount);
    const wxString both = LangText("CHECK/ERRORSTATB") + count + ", " + LangText("CHECK/WARNINGSTATB") + count;
    int width = 0;
    for (const wxString& text : {both, LangText("CHECK/OKSTATB"), LangText("CHECK/CALCSTATB")})
        width = std::max(width, bar.GetTextExtent(text).x);
    return width + 2 * bar.GetCharHeight();
}

// The tab row, as high as its text with the tab's padding above and below, and the lines of a
// page under it.
int PagesHeight(const wxWindow& notebook)
{
    const int line = notebook.GetCharHeight();
    return 3 * line + kShownLines * line;
}

} // namespace

wxCheckFrame::wxCheckFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxString& name,
                           int dockType, wxImpoController& controller, long panelStyle)
    : wxToolFrame(parent, id, title, name, wxString(), 0, dockType, &controller, panelStyle, false, -1, true),
      m_controller(controller)
{
    AddMarksDetailsImages();
    wxPalettePanel* panel = GetPanel();
    auto* images = new wxImageList(kIconSide, kIconSide, true, 1);
    m_notebook = new wxNotebook(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "notebook");
    AddControl(m_notebook, 0, false, false, JobMode::kEveryModeMask, wxALL, 0);
    for (const char* icon : {"INFO", "WARNING", "ERROR"})
        images->Add(wxBitmap(LookupImage(icon).Scale(kIconSide, kIconSide)));
    m_notebook->AssignImageList(images);
    panel->SetGrowableRow(0);
    panel->SetGrowablePage(1);

    m_information = new wxMessageList(m_notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_warnings = new wxMessageList(m_notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_errors = new wxMessageList(m_notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_notebook->AddPage(m_information, LangText("CHECK/INFO"), false, kNoImage);
    m_notebook->AddPage(m_warnings, LangText("CHECK/WARNING"), false, kNoImage);
    m_notebook->AddPage(m_errors, LangText("CHECK/ERROR"), false, kNoImage);
    m_notebook->SetPageImage(kInformationPage, kInfoImage);

    UpdateStatus();
    // Wide enough for the three tabs and the status line: the toolkit's notebook asks only
    // for one tab and scroll arrows. High enough for the usual messages: a list that asks
    // for nothing shows three lines and cuts the fourth. Never larger than half the display.
    const wxRect display = wxGetClientDisplayRect();
    const int wanted = std::max({kLeastWidth, TabsWidth(*m_notebook), StatusWidth(*GetStatusBar())});
    const int width = std::min(wanted, display.GetWidth() - 2 * m_notebook->GetCharHeight());
    const int height = std::min(PagesHeight(*m_notebook), display.GetHeight() / 2);
    m_notebook->SetMinSize(wxSize(std::max(kLeastWidth, width), std::max(kLeastHeight, height)));
    panel->MeasureStates();
    m_controller.SetCheckEnabled(true);
}

wxCheckFrame::~wxCheckFrame()
{
    // At shut-down the check stays as the saved layout will reopen it.
    if (!wxPaletteFrame::IsLayoutSaved())
        m_controller.SetCheckEnabled(false);
}

wxMessageList* wxCheckFrame::GetList(int page) const
{
    switch (page) {
    case kInformationPage: return m_information;
    case kWarningsPage: return m_warnings;
    case kErrorsPage: return m_errors;
    default: return nullptr;
    }
}

void wxCheckFrame::UpdateStatus()
{
    if (m_updating || !m_notebook)
        return;
    m_updating = true;
    wxWindowUpdateLocker frozen(this);
    CheckResults& results = m_controller.GetCheckMessages();
    const bool valid = results.IsValid();
    wxString status;
    if (valid) {
        if (const int errors = results.GetCount(kCheckError))
            status = LangText("CHECK/ERRORSTATB") + wxString::Format("%i", errors);
        if (const int warnings = results.GetCount(kCheckWarning)) {
            if (!status.empty())
                status += ", ";
            status += LangText("CHECK/WARNINGSTATB") + wxString::Format("%i", warnings);
        }
        if (status.empty())
            status = LangText("CHECK/OKSTATB");
    } else {
        status = LangText("CHECK/CALCSTATB");
    }
    SetStatusText(status, 0);

    UpdatePageCaptions(*m_information, kCheckInformation, LangText("CHECK/INFO"), kInformationPage);
    UpdatePageCaptions(*m_warnings, kCheckWarning, LangText("CHECK/WARNING"), kWarningsPage);
    UpdatePageCaptions(*m_errors, kCheckError, LangText("CHECK/ERROR"), kErrorsPage);

    const bool warnings = results.GetCount(kCheckWarning) != 0;
    m_notebook->SetPageImage(kWarningsPage, warnings ? kWarningImage : kNoImage);
    // Results come whenever a check ends, with the user typing elsewhere: they take no keyboard.
    if (results.GetCount(kCheckError) != 0) {
        if (valid)
            ShowPageWithoutFocus(*m_notebook, kErrorsPage);
        m_notebook->SetPageImage(kErrorsPage, kErrorImage);
    } else {
        m_notebook->SetPageImage(kErrorsPage, kNoImage);
        if (valid)
            ShowPageWithoutFocus(*m_notebook, warnings ? kWarningsPage : kInformationPage);
    }
    m_updating = false;
}

void wxCheckFrame::UpdatePageCaptions(wxMessageList& list, int kind, const wxString& caption, int page)
{
    list.Clear();
    CheckResults& results = m_controller.GetCheckMessages();
    if (!results.IsValid()) {
        m_notebook->SetPageText(page, caption + " (-)");
        return;
    }
    const int count = results.GetCount(kind);
    for (int i = 0; i < count; ++i)
        list.AddLine(results.GetText(kind, i));
    m_notebook->SetPageText(page, CountCaption(caption, count));
}

wxCheckFrame* BuildCheckPalette(wxWindow* mainFrame, wxImpoController& controller)
{
    const SettingsPalette* entry = FindSettingsPalette(PaletteId::kCheckPalette);
    if (!entry)
        return nullptr;
    auto* frame = new wxCheckFrame(mainFrame, entry->windowId, PaletteCaption(*entry), entry->name, entry->dockType,
                                   controller, entry->panelStyle);
    frame->CompleteConstruction();
    return frame;
}
