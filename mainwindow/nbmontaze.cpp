#include "mainwindow/nbmontaze.h"

#include <algorithm>
#include <set>

#include <wx/aui/dockart.h>

#include "app/impocontroller.h"
#include "engine/impo.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "mainwindow/impotabpage.h"
#include "model/impolist.h"
#include "model/pagesources.h"
#include "widgets/msgdialog.h"
#include "widgets/popupeditor.h"

namespace {

constexpr long kNotebookStyle =
    wxAUI_NB_BOTTOM | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS | wxAUI_NB_CLOSE_ON_ACTIVE_TAB;
constexpr int kDeleteImpoMessage = 3;
constexpr int kImpoNameEdit = 16;

// Holds the notebook's reacting flag off and gives it back.
class QuietTabs {
public:
    explicit QuietTabs(bool& reacting) : m_reacting(reacting), m_previous(reacting) { reacting = false; }
    ~QuietTabs() { m_reacting = m_previous; }
    QuietTabs(const QuietTabs&) = delete;
    QuietTabs& operator=(const QuietTabs&) = delete;

private:
    bool& m_reacting;
    bool m_previous;
};

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(wxNBmontaze, wxAuiNotebook);

wxBEGIN_EVENT_TABLE(wxNBmontaze, wxAuiNotebook)
    EVT_AUINOTEBOOK_PAGE_CHANGED(wxID_ANY, wxNBmontaze::OnPageChanged)
    EVT_AUINOTEBOOK_PAGE_CHANGING(wxID_ANY, wxNBmontaze::OnPageChanging)
    EVT_AUINOTEBOOK_PAGE_CLOSE(wxID_ANY, wxNBmontaze::OnPageClose)
    EVT_CLOSE(wxNBmontaze::OnClose)
    EVT_AUINOTEBOOK_END_DRAG(wxID_ANY, wxNBmontaze::OnEndDrag)
wxEND_EVENT_TABLE()

wxNBmontaze::wxNBmontaze(wxWindow* parent, wxWindowID id, wxImpoController* controller)
    : wxAuiNotebook(parent, id, wxDefaultPosition, wxDefaultSize, kNotebookStyle), m_controller(controller)
{
    BuildPages();
    // The tabs open on the imposition the canvas shows, which need not be the first.
    const Impo* current = m_controller->GetCurrentImpo();
    if (!current || !SelectImpo(current->GetKey()))
        SelectQuietly(0);
    m_rememberedTab = GetSelection();
    SetToolTip(LangText("IMPO/TIP"));
}

ImpoTabPage* wxNBmontaze::GetTabPage(int index) const
{
    if (index < 0 || index >= static_cast<int>(GetPageCount()))
        return nullptr;
    return dynamic_cast<ImpoTabPage*>(GetPage(index));
}

Impo* wxNBmontaze::GetImpoAt(int index) const
{
    const ImpoTabPage* page = GetTabPage(index);
    return page && !page->IsPlus() ? m_controller->GetImpoList().FindImpo(page->GetImpoKey()) : nullptr;
}

// The double click of a tab strip is connected once: a rebuild that keeps the strip must not
// connect it again, or one click would open one editor per rebuild.
void wxNBmontaze::ConnectTabStrip()
{
    wxAuiTabCtrl* strip = GetActiveTabCtrl();
    if (!strip || m_connectedStrip.get() == strip)
        return;
    strip->Bind(wxEVT_LEFT_DCLICK, &wxNBmontaze::OnTabDClick, this);
    strip->SetToolTip(LangText("IMPO/TIP"));
    m_connectedStrip = strip;
}

// The strip sits inside the border that the notebook's pane manager keeps around its tabs.
// A notebook only as high as the strip puts the strip one pixel above its top edge, and a
// position of -1 means "keep the old one" to the toolkit: the strip stayed wherever an earlier
// size had put it, its captions cut by the window above.
int wxNBmontaze::TabStripHeight() const
{
    wxAuiDockArt* art = m_mgr.GetArtProvider();
    const int border = art ? art->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE) : 0;
    return GetTabCtrlHeight() + 2 * border;
}

void wxNBmontaze::BuildPages()
{
    ConnectTabStrip();
    m_reacting = false;
    AddPage(new ImpoTabPage(this, ImpoTabPage::kPlusKey, -1, "+"), "+", true);
    SetMinSize(wxSize(-1, TabStripHeight()));
    const ImpoList& impositions = m_controller->GetImpoList();
    int number = 1;
    for (const Impo* impo = impositions.GetFirstImpo(); impo; impo = impositions.GetNextImpo(impo->GetKey())) {
        wxString caption = impo->GetName();
        if (caption.empty())
            caption = wxString::Format("%s%i", LangText("NEWIMPONAME"), number);
        InsertPage(GetPageCount() - 1, new ImpoTabPage(this, impo->GetKey(), number, caption), caption, false);
        ++number;
    }
    // A strip made by the first page is connected as well.
    ConnectTabStrip();
    RenumberImpos();
    m_reacting = true;
}

// The tabs give the impositions' order; "+" has no imposition.
std::vector<int> wxNBmontaze::TabKeys() const
{
    std::vector<int> keys;
    for (int index = 0; index < static_cast<int>(GetPageCount()); ++index) {
        const ImpoTabPage* page = GetTabPage(index);
        keys.push_back(page ? page->GetImpoKey() : ImpoTabPage::kPlusKey);
    }
    return keys;
}

void wxNBmontaze::RenumberImpos()
{
    m_controller->SetImpoOrder(TabKeys());
}

void wxNBmontaze::SelectQuietly(int index)
{
    QuietTabs quiet(m_reacting);
    SetSelection(index);
}

void wxNBmontaze::RebuildTabs()
{
    m_reacting = false;
    Freeze();
    const ImpoTabPage* selected = GetTabPage(GetSelection());
    const int key = selected ? selected->GetImpoKey() : ImpoTabPage::kPlusKey;
    DeleteAllPages();
    BuildPages();
    Thaw();
    if (key == ImpoTabPage::kPlusKey || !SelectImpo(key))
        SelectQuietly(0);
    RenumberImpos();
}

bool wxNBmontaze::SelectImpo(int key)
{
    for (int index = 0; index < static_cast<int>(GetPageCount()); ++index) {
        const ImpoTabPage* page = GetTabPage(index);
        if (!page || page->IsPlus() || page->GetImpoKey() != key)
            continue;
        // The caller has made the imposition current already.
        SelectQuietly(index);
        m_controller->OnImpoSelected();
        return true;
    }
    return false;
}

void wxNBmontaze::SelectAndNotify(int index)
{
    SetFocus();
    SetSelection(index);
    m_controller->OnImpoSelected();
}

void wxNBmontaze::SelectFirstImpo()
{
    SelectAndNotify(0);
}

void wxNBmontaze::SelectLastImpo()
{
    SelectAndNotify(std::max(0, static_cast<int>(GetPageCount()) - 2));
}

void wxNBmontaze::SelectNextImpo()
{
    const int selected = GetSelection();
    if (selected < static_cast<int>(GetPageCount()) - 2)
        SelectAndNotify(selected + 1);
}

void wxNBmontaze::SelectPrevImpo()
{
    const int selected = GetSelection();
    if (selected > 0)
        SelectAndNotify(selected - 1);
}

int wxNBmontaze::LowestFreeTabNumber() const
{
    std::set<int> taken;
    for (int index = 0; index < static_cast<int>(GetPageCount()); ++index) {
        if (const ImpoTabPage* page = GetTabPage(index))
            taken.insert(page->GetTabNumber());
    }
    int number = 1;
    while (taken.count(number) != 0)
        ++number;
    return number;
}

void wxNBmontaze::AppendImpo(bool atEnd, bool recordUndo)
{
    m_reacting = false;
    const int plusIndex = static_cast<int>(GetPageCount()) - 1;
    // A remembered tab beyond the tabs (impositions were removed since) inserts before "+".
    const int position = atEnd ? plusIndex : std::min(std::max(m_rememberedTab + 1, 0), plusIndex);
    const int number = LowestFreeTabNumber();
    const int key = m_controller->AppendImpo(position, recordUndo);
    const Impo* impo = m_controller->GetImpoList().FindImpo(key);
    const wxString name = impo ? impo->GetName() : wxString();
    InsertPage(position, new ImpoTabPage(this, key, number, name), name, false);
    SetSelection(position);
    m_rememberedTab = GetSelection();
    m_reacting = true;
}

void wxNBmontaze::SetImpoName(int key, const wxString& name)
{
    for (int index = 0; index < static_cast<int>(GetPageCount()); ++index) {
        const ImpoTabPage* page = GetTabPage(index);
        if (page && !page->IsPlus() && page->GetImpoKey() == key)
            SetPageText(index, name);
    }
}

bool wxNBmontaze::KeepCurrentImpoOnly()
{
    if (GetPageCount() <= 2)
        return true;
    wxMsgDialog question(m_controller->GetParentWindow(), kDeleteImpoMessage, false, kAnswerOk | kAnswerCancel,
                         LangText("MSG/DELETEIMPO"), LangText("MSG/QUERY"));
    if (question.ShowModal() != kAnswerOk)
        return false;
    const ImpoTabPage* kept = GetTabPage(GetSelection());
    const int keptKey = kept ? kept->GetImpoKey() : ImpoTabPage::kPlusKey;
    m_controller->KeepOnlyImpo(keptKey);
    m_reacting = false;
    Freeze();
    DeleteAllPages();
    BuildPages();
    Thaw();
    if (!SelectImpo(keptKey))
        SelectQuietly(0);
    m_rememberedTab = GetSelection();
    return true;
}

// ---- Events ----

void wxNBmontaze::OnPageChanging(wxAuiNotebookEvent& event)
{
    const ImpoTabPage* page = GetTabPage(event.GetSelection());
    if (m_reacting && page && page->IsPlus()) {
        // The new imposition's tab is selected instead of "+".
        AppendImpo(false, true);
        event.Veto();
        return;
    }
    event.Skip();
}

void wxNBmontaze::OnPageChanged(wxAuiNotebookEvent& event)
{
    event.Skip();
    if (!m_reacting)
        return;
    const ImpoTabPage* page = GetTabPage(GetSelection());
    if (!page || page->IsPlus())
        return;
    m_controller->SetCurrentImpo(page->GetImpoKey());
    if (m_controller->IsImpoSwitchEnabled()) {
        QuietTabs quiet(m_reacting);
        m_controller->ShowSelectedImpo();
    }
    m_rememberedTab = GetSelection();
}

void wxNBmontaze::OnEndDrag(wxAuiNotebookEvent& event)
{
    event.Skip();
    const int last = static_cast<int>(GetPageCount()) - 1;
    const ImpoTabPage* lastPage = GetTabPage(last);
    if (lastPage && !lastPage->IsPlus()) {
        // "+" stays the last tab: the tab dragged behind it goes back before it.
        wxWindow* dragged = GetPage(last);
        QuietTabs quiet(m_reacting);
        if (wxAuiTabCtrl* strip = GetActiveTabCtrl())
            strip->MovePage(dragged, last - 1);
        m_tabs.MovePage(dragged, last - 1);
        SetSelection(last - 1);
        if (wxAuiTabCtrl* strip = GetActiveTabCtrl())
            strip->Refresh();
    }
    m_controller->MoveImpos(TabKeys());
}

// Closing a tab selects its neighbour before the imposition goes, so that "+" is never
// selected and the job never keeps a current imposition that is gone.
void wxNBmontaze::OnPageClose(wxAuiNotebookEvent& event)
{
    event.Veto();
    const int selected = GetSelection();
    ImpoTabPage* page = GetTabPage(selected);
    if (!page || page->IsPlus())
        return;
    if (GetPageCount() < 3) {
        KeepCurrentImpoOnly();
        Close(false);
        return;
    }
    const int lastImpoTab = static_cast<int>(GetPageCount()) - 2;
    const int neighbour = selected == lastImpoTab ? selected - 1 : selected + 1;
    const int neighbourKey = GetTabPage(neighbour)->GetImpoKey();
    const int closedKey = page->GetImpoKey();
    {
        QuietTabs quiet(m_reacting);
        SetSelection(neighbour);
        DeletePage(GetPageIndex(page));
    }
    m_rememberedTab = GetSelection();
    RenumberImpos();
    m_controller->DeleteImpo(closedKey, neighbourKey);
}

void wxNBmontaze::OnClose(wxCloseEvent& event)
{
    if (!KeepCurrentImpoOnly()) {
        if (event.CanVeto())
            event.Veto();
        return;
    }
    // Tab clicks only select tabs until the pages are built again or an imposition is added.
    m_reacting = false;
    Hide();
    if (wxWindow* parent = GetParent())
        parent->Layout();
}

void wxNBmontaze::OnTabDClick(wxMouseEvent& event)
{
    event.Skip();
    auto* strip = dynamic_cast<wxAuiTabCtrl*>(event.GetEventObject());
    if (!strip || strip->GetPageCount() == 0)
        return;
    const int active = strip->GetActivePage();
    if (active < 0)
        return;
    const wxAuiNotebookPage& tab = strip->GetPage(active);
    const auto* page = dynamic_cast<ImpoTabPage*>(tab.window);
    if (!page || page->IsPlus())
        return;
    auto* editor = new wxPopupEditor(strip, wxID_ANY, tab.rect.x, tab.rect.y, tab.rect.width + 1,
                                     tab.rect.height - 3, tab.caption, kImpoNameEdit, page->GetImpoKey(), false);
    editor->SetFocus();
}
