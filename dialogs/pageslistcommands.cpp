// The pages list: the context menu, its commands and their update rules.
#include "dialogs/pageslist.h"

#include <algorithm>

#include <wx/menu.h>

#include "app/impocontroller.h"
#include "dialogs/dialogids.h"
#include "dialogs/pagesframelink.h"
#include "foundation/langtext.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"

namespace {

constexpr int kLetterCount = 26;
// Both ends of the id range carry an item, hence the + 1. RebuildRepeatItems cuts its list to this
// length.
constexpr int kMaxRepeatItems = DialogId::kRepeatLastCount - DialogId::kRepeatFirstCount + 1;

// The parent menu owns the submenu once it is appended, so callers fill the returned pointer but
// must not delete it.
wxMenu* AppendSubmenu(wxMenu& menu, int id, const char* key)
{
    auto* submenu = new wxMenu;
    menu.Append(id, LangText(key), submenu);
    return submenu;
}

} // namespace

// Meant to run once per list, since each call allocates a new menu and overwrites the member
// pointers. The letter and repeat submenus are kept as members because their items are rebuilt
// later, from the update rules; the other entries stay as built here.
void wxPagesList::BuildContextMenu()
{
    using namespace DialogId;
    m_contextMenu = new wxMenu;
    wxMenu* sizes = AppendSubmenu(*m_contextMenu, kSizeMenu, "PAGES/SIZEPREV");
    // Neighbouring radio items form one group, so exactly one size is ticked. OnThumbSizeCommand
    // computes the size from the distance to the first id, so the ids must rise by one in this
    // order.
    sizes->AppendRadioItem(kSizeSmall, LangText("PAGES/SIZESMALL"));
    sizes->AppendRadioItem(kSizeMid, LangText("PAGES/SIZEMID"));
    sizes->AppendRadioItem(kSizeBig, LangText("PAGES/SIZEBIG"));
    sizes->AppendRadioItem(kSizePreview, LangText("PAGES/PREV"));
    sizes->AppendRadioItem(kSizePreviewBig, LangText("PAGES/PREVBIG"));
    sizes->Check(kSizeBig, true);

    wxMenu* selection = AppendSubmenu(*m_contextMenu, kSelMenu, "PAGES/SEL");
    selection->Append(kSelAll, LangText("PAGES/SELALL"));
    selection->Append(kSelNone, LangText("PAGES/SELNONE"));
    selection->Append(kSelInvert, LangText("PAGES/SELINVERT"));
    selection->AppendSeparator();
    selection->Append(kSelFirstLast, LangText("PAGES/SEL1E"));
    selection->Append(kSelTwoFirstLast, LangText("PAGES/SEL2E"));
    selection->Append(kSelFirstHalf, LangText("PAGES/SEL1HALF"));
    selection->Append(kSelSecondHalf, LangText("PAGES/SEL2HALF"));
    selection->Append(kSelEverySecond, LangText("PAGES/SEL2"));

    wxMenu* marking = AppendSubmenu(*m_contextMenu, kMarkMenu, "PAGES/MARK");
    marking->Append(kMarkAll, LangText("PAGES/MARKALL"));
    marking->Append(kMarkNone, LangText("PAGES/MARKNONE"));
    marking->Append(kMarkInvert, LangText("PAGES/MARKINVERT"));
    marking->Append(kMarkOrphan, LangText("PAGES/MARKORPHAN"));
    marking->Append(kMarkSelected, LangText("PAGES/MARKSELECTED"));
    marking->Append(kMarkNoneSelected, LangText("PAGES/MARKNONESELECTED"));

    m_contextMenu->AppendSeparator();
    m_contextMenu->Append(kDeleteSelected, LangText("PAGES/DELETESELECTED"));
    m_contextMenu->Append(kInsertBlank, LangText("PAGES/INSERTBLANK"));
    m_contextMenu->Append(kImportPdf, LangText("PAGES/IMPORTPDF"));
    m_contextMenu->AppendSeparator();
    m_contextMenu->Append(kNewGroup, LangText("PAGES/NEWGROUP"));
    // Stays empty here; RebuildLetterItems fills it with the free letters.
    m_letterMenu = AppendSubmenu(*m_contextMenu, kRenameGroup, "PAGES/RENAMEGROUP");
    m_contextMenu->Append(kDeleteGroup, LangText("PAGES/DELETEGROUP"));

    m_repeatMenu = AppendSubmenu(*m_contextMenu, kRepeatMenu, "PAGES/REPEATSET");
    // RebuildRepeatItems puts the counts between these two items and relies on one fixed item at
    // the top and one at the bottom. Another fixed item here means changing its positions and its
    // limit of 2.
    m_repeatMenu->Append(kRepeatNone, LangText("PAGES/REPEATNONE"));
    m_repeatMenu->Append(kRepeatOther, LangText("PAGES/REPEATOTHER"));

    m_scaleMenu = AppendSubmenu(*m_contextMenu, kScaleMenu, "PAGES/SCALESET");
    m_scaleMenu->Append(kScaleNone, LangText("PAGES/SCALENONE"));
    m_scaleMenu->Append(kScale100, LangText("PAGES/SCALE100"));
    m_scaleMenu->Append(DialogId::kScaleFit, LangText("PAGES/SCALEFIT"));
    m_scaleMenu->Append(DialogId::kScaleFill, LangText("PAGES/SCALEFILL"));
    m_scaleMenu->Append(kScaleOther, LangText("PAGES/SCALEOTHER"));

    wxMenu* rotation = AppendSubmenu(*m_contextMenu, kRotateMenu, "PAGES/ROT");
    // Check items do not exclude one another as radio items do; OnUpdateRotate decides the tick of
    // each one separately.
    rotation->AppendCheckItem(kRotateNone, LangText("PAGES/ROTNONE"));
    rotation->AppendCheckItem(kRotateRight, LangText("PAGES/ROTRIGHT"));
    rotation->AppendCheckItem(kRotateHalf, LangText("PAGES/ROT180"));
    rotation->AppendCheckItem(kRotateLeft, LangText("PAGES/ROTLEFT"));
}

void wxPagesList::ShowContextMenu(int x, int y)
{
    // wxWidgets sends the update events for the items just before the menu appears, so the texts,
    // enabled states and rebuilt submenus reflect the current selection. The position is in window
    // coordinates.
    PopupMenu(m_contextMenu, x, y);
}

void wxPagesList::OnRightDown(wxMouseEvent& event)
{
    ShowContextMenu(event.GetX(), event.GetY());
}

// A missing group counts as nothing selected. A result above zero therefore also proves that
// GetGroup() is not null, which OnUpdateRepeat relies on.
int wxPagesList::CountSelected() const
{
    const PageGroup* group = GetGroup();
    return group ? group->CountSelected() : 0;
}

// ---- Thumbnail size ----

void wxPagesList::OnThumbSizeCommand(wxCommandEvent& event)
{
    // The first size id gives 1 and the id four places after it gives 5.
    const int size = event.GetId() - DialogId::kSizeSmall + 1;
    // Taken before the size changes, because afterwards the count would be based on the new cells.
    // The frame then gets the number of rows the user saw until now.
    const int rows = GetWholeRowsShown();
    SetThumbnailSize(size);
    if (m_frame) {
        m_frame->KeepThumbnailSize(size);
        m_frame->FitThumbnailRows(rows);
    }
    // Comes last because both the new cell size and a window resized by the frame can change the
    // number of columns and rows to scroll over.
    SetVirtualSize(ComputeVirtualSize());
    Refresh();
}

// ---- Selection ----

void wxPagesList::SelectAllPages()
{
    // The function is asked per page with its index, the page count and whether it is selected
    // now; its answer is the new state. The other selection commands differ only in this function.
    m_controller->SelectPages(m_groupId, [](int, int, bool) { return true; });
}

void wxPagesList::SelectNoPages()
{
    m_controller->SelectPages(m_groupId, [](int, int, bool) { return false; });
}

void wxPagesList::SelectInverted()
{
    m_controller->SelectPages(m_groupId, [](int, int, bool selected) { return !selected; });
}

void wxPagesList::SelectFirstAndLast()
{
    // In a group of one page both tests meet the same page, which is then simply selected.
    m_controller->SelectPages(m_groupId, [](int i, int count, bool) { return i == 0 || i == count - 1; });
}

void wxPagesList::SelectTwoFirstAndLast()
{
    // Five pages give indexes 0, 1, 3 and 4. With four pages or fewer the two ends meet and the
    // whole group is selected.
    m_controller->SelectPages(m_groupId,
                              [](int i, int count, bool) { return i <= 1 || (count > 1 && i >= count - 2); });
}

void wxPagesList::SelectFirstHalf()
{
    // The division rounds down, so an odd group leaves its middle page out: of five pages, 0 and 1
    // are selected.
    m_controller->SelectPages(m_groupId, [](int i, int count, bool) { return i < count / 2; });
}

void wxPagesList::SelectSecondHalf()
{
    // The remainder skips the middle page of an odd group: five pages start at 2 + 1 = 3, giving 3
    // and 4, while page 2 belongs to neither half. Four pages start at 2.
    m_controller->SelectPages(m_groupId, [](int i, int count, bool) { return i >= count / 2 + count % 2; });
}

void wxPagesList::SelectEverySecond()
{
    // Counting starts with the first page, so the indexes 0, 2, 4 are selected, which are the odd
    // positions as a reader counts them.
    m_controller->SelectPages(m_groupId, [](int i, int, bool) { return i % 2 == 0; });
}

void wxPagesList::OnSelectionCommand(wxCommandEvent& event)
{
    using namespace DialogId;
    switch (event.GetId()) {
    case kSelAll:
        SelectAllPages();
        break;
    case kSelNone:
        SelectNoPages();
        break;
    case kSelInvert:
        SelectInverted();
        break;
    case kSelFirstLast:
        SelectFirstAndLast();
        break;
    case kSelTwoFirstLast:
        SelectTwoFirstAndLast();
        break;
    case kSelFirstHalf:
        SelectFirstHalf();
        break;
    case kSelSecondHalf:
        SelectSecondHalf();
        break;
    default:
        // Any id without a case of its own ends up here, so a new selection command needs its case
        // above.
        SelectEverySecond();
        break;
    }
}

// ---- Marking: inclusion in the current imposition ----

void wxPagesList::ApplyMarking(int how)
{
    // The cast checks nothing; callers must pass a value that PageGroup::Marking defines.
    m_controller->MarkPages(m_groupId, static_cast<PageGroup::Marking>(how));
}

void wxPagesList::MarkAll() { ApplyMarking(PageGroup::kIncludeAll); }
void wxPagesList::MarkNone() { ApplyMarking(PageGroup::kExcludeAll); }
void wxPagesList::MarkInverted() { ApplyMarking(PageGroup::kInvert); }
void wxPagesList::MarkUnused() { ApplyMarking(PageGroup::kUnused); }
void wxPagesList::MarkSelected() { ApplyMarking(PageGroup::kIncludeSelected); }
void wxPagesList::UnmarkSelected() { ApplyMarking(PageGroup::kExcludeSelected); }

void wxPagesList::OnMarkingCommand(wxCommandEvent& event)
{
    // The distance from the first marking id is used directly as the PageGroup::Marking value: the
    // first id gives 0, the next one 1. The ids and the enumeration must keep the same order, and
    // an insertion in one needs the same insertion in the other.
    ApplyMarking(event.GetId() - DialogId::kMarkAll);
}

// ---- Pages ----

void wxPagesList::DeleteSelected()
{
    m_controller->DeleteSelectedPages(m_groupId);
}

void wxPagesList::InsertBlankPage()
{
    m_controller->InsertBlankPage(m_groupId);
}

void wxPagesList::OnPageCommand(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case DialogId::kDeleteSelected:
        DeleteSelected();
        break;
    case DialogId::kInsertBlank:
        InsertBlankPage();
        break;
    default: {
        // The controller adds the chosen PDF to the current group, which is this list's
        // while its window is active.
        wxCommandEvent import(wxEVT_MENU, DialogId::kAppendPdf);
        import.SetEventObject(this);
        m_controller->ExecuteCommand(import);
        break;
    }
    }
}

// ---- Groups ----

void wxPagesList::NewGroup()
{
    // All ids taken: no group, no window, no step.
    m_controller->NewPageGroup([this](int groupId) {
        // Without a frame there is nobody to open a window, and the new group's id is not used any
        // further here.
        if (m_frame)
            m_frame->OpenGroupWindow(groupId);
    });
}

// Removing the group also closes its page window, this list's, after the current event.
void wxPagesList::DeleteGroup()
{
    m_controller->RemovePageGroup(m_groupId);
}

void wxPagesList::OnGroupCommand(wxCommandEvent& event)
{
    if (event.GetId() == DialogId::kNewGroup)
        NewGroup();
    else
        DeleteGroup();
}

// Takes the new group id from the letter shown on the chosen item, not from the command id. An
// unknown item or an empty label leaves everything unchanged.
void wxPagesList::RenameGroup(wxCommandEvent& event)
{
    // The search also covers submenus, so an item of the letter menu is found from the top menu.
    const wxMenuItem* item = m_contextMenu->FindItem(event.GetId());
    if (!item)
        return;
    const wxString label = item->GetItemLabelText();
    if (label.empty())
        return;
    // The list shows the group under its new id when the views follow the change.
    const int oldId = m_groupId;
    // Letters map to ids from zero: 'A' gives 0 and 'C' gives 2, the reverse of the labels made in
    // RebuildLetterItems.
    m_groupId = static_cast<int>(label[0].GetValue()) - 'A';
    // If the controller refuses, the old id is restored, so that the list does not point to a
    // group that was never renamed.
    if (!m_controller->RenamePageGroup(oldId, m_groupId))
        m_groupId = oldId;
}

// Offers only letters without a group, so the group's own letter is missing too. When all 26 are
// taken the submenu is empty.
void wxPagesList::RebuildLetterItems()
{
    // Destroy also deletes the item, whereas Remove would hand it back to the caller. The items
    // move up after each step, so position 0 is the next one to go.
    while (m_letterMenu->GetMenuItemCount() > 0)
        m_letterMenu->Destroy(m_letterMenu->FindItemByPosition(0));
    const PageSources& sources = m_controller->GetPageSources();
    for (int k = 0; k < kLetterCount; ++k) {
        if (!sources.HasGroup(k))
            m_letterMenu->Append(DialogId::kGroupLetterFirst + k, wxString(wxUniChar('A' + k)));
    }
}

// ---- Repeat, scale and rotation ----

void wxPagesList::OnRepeatCommand(wxCommandEvent& event)
{
    const int id = event.GetId();
    if (id == DialogId::kRepeatOther) {
        // This item sets no count itself; it passes the user on to the frame, and without a frame
        // it does nothing.
        if (m_frame)
            m_frame->FocusRepeat();
        return;
    }
    if (id == DialogId::kRepeatNone) {
        SetRepeatForSelected(0);
        return;
    }
    // Index into the counts from which the menu was last built: with 1, 2, 3, 4, 5, 8 the sixth
    // item has index 5 and sets 8. RebuildRepeatItems numbers its items from kRepeatNone + 1, so
    // kRepeatFirstCount must be exactly that id.
    const int k = id - DialogId::kRepeatFirstCount;
    if (k < static_cast<int>(m_repeatCounts.size()))
        SetRepeatForSelected(m_repeatCounts[k]);
}

void wxPagesList::OnScaleCommand(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case DialogId::kScaleNone:
        SetScaleModeForSelected(kScaleAsImposition);
        break;
    case DialogId::kScale100:
        // A fixed percentage, unlike the neighbouring cases, which set a mode.
        SetScaleForSelected(100.0);
        break;
    case DialogId::kScaleFit:
        SetScaleModeForSelected(kScaleFit);
        break;
    case DialogId::kScaleFill:
        SetScaleModeForSelected(kScaleFill);
        break;
    default:
        if (m_frame)
            m_frame->FocusScale();
        break;
    }
}

void wxPagesList::OnRotateCommand(wxCommandEvent& event)
{
    // The distance from the first rotation id is the rotation value itself, so the four ids must
    // stay consecutive. OnUpdateRotate uses the same mapping in the other direction.
    m_controller->RotateSelectedPages(m_groupId, event.GetId() - DialogId::kRotateNone);
}

// ---- Update rules ----

void wxPagesList::OnUpdateNeedsSelection(wxUpdateUIEvent& event)
{
    event.Enable(CountSelected() > 0);
}

void wxPagesList::OnUpdateNewGroup(wxUpdateUIEvent& event)
{
    event.Enable(m_controller->CanAddPageGroup());
}

void wxPagesList::OnUpdateDeleteGroup(wxUpdateUIEvent& event)
{
    // The last remaining group cannot be deleted from the menu.
    event.Enable(m_controller->GetPageSources().GetGroupCount() > 1);
}

// The event serves only as the signal to refresh the letters; its text and enabled state are left
// alone.
void wxPagesList::OnUpdateRenameGroup(wxUpdateUIEvent&)
{
    RebuildLetterItems();
}

void wxPagesList::OnUpdateRepeat(wxUpdateUIEvent& event)
{
    const int selected = CountSelected();
    event.SetText(LangText(selected == 1 ? "PAGES/REPEATSELECTED1" : "PAGES/REPEATSELECTED"));
    event.Enable(selected > 0);
    if (selected == 0)
        return;
    // The selection is not empty at this point, so the group exists and can be dereferenced.
    RebuildRepeatItems(*GetGroup());
}

// Collects the repeat counts used anywhere in the group, not just on selected pages, together with
// 1 to 5 and the controller's recent ones. Pages repeating 0, 8 and 3 times, with no recent
// counts, give 1, 2, 3, 4, 5, 8.
void wxPagesList::RebuildRepeatItems(const PageGroup& group)
{
    m_repeatCounts.clear();
    for (int i = 0; i < group.GetCount(); ++i) {
        // Zero means no repeat and already has its fixed item at the top of the submenu.
        if (group.GetPage(i).GetRepeat() > 0)
            m_repeatCounts.push_back(group.GetPage(i).GetRepeat());
    }
    for (int count = 1; count <= 5; ++count)
        m_repeatCounts.push_back(count);
    m_controller->GetRecentRepeatCounts(m_repeatCounts);
    // The order matters three times: for the menu, for unique, which removes only neighbouring
    // duplicates, and for the cut below, which thereby drops the largest counts.
    std::sort(m_repeatCounts.begin(), m_repeatCounts.end());
    m_repeatCounts.erase(std::unique(m_repeatCounts.begin(), m_repeatCounts.end()), m_repeatCounts.end());
    // Past the last count id an item would take the id of "another count" or of the scale menu.
    if (static_cast<int>(m_repeatCounts.size()) > kMaxRepeatItems)
        m_repeatCounts.erase(m_repeatCounts.begin() + kMaxRepeatItems, m_repeatCounts.end());

    // Removes whatever stands between the first and the last item, always at position 1, until
    // only the two fixed ones are left.
    while (m_repeatMenu->GetMenuItemCount() > 2)
        m_repeatMenu->Destroy(m_repeatMenu->FindItemByPosition(1));
    // k is both the menu position and the id offset. Starting at 1 keeps the fixed first item on
    // top and pushes the last one down.
    for (size_t k = 1; k <= m_repeatCounts.size(); ++k)
        m_repeatMenu->Insert(k, DialogId::kRepeatNone + static_cast<int>(k), wxString::Format("%ix", m_repeatCounts[k - 1]));
}

void wxPagesList::OnUpdateScale(wxUpdateUIEvent& event)
{
    const int selected = CountSelected();
    event.SetText(LangText(selected == 1 ? "PAGES/SCALESELECTED1" : "PAGES/SCALESELECTED"));
    event.Enable(selected > 0);
}

void wxPagesList::OnUpdateRotate(wxUpdateUIEvent& event)
{
    const int selected = CountSelected();
    if (event.GetId() == DialogId::kRotateMenu) {
        event.SetText(LangText(selected == 1 ? "PAGES/ROTSELECTED1" : "PAGES/ROTSELECTED"));
        event.Enable(selected > 0);
        return;
    }
    const PageGroup* group = GetGroup();
    if (!group || selected == 0)
        return;
    // -1 means that no selected page has been seen yet; 0 cannot serve for that because it is a
    // valid rotation.
    int common = -1;
    for (int i = 0; i < group->GetCount(); ++i) {
        if (!group->IsSelected(i))
            continue;
        const int rotation = group->GetPage(i).GetRotation();
        if (common >= 0 && rotation != common)
            return;
        common = rotation;
    }
    // At least one page is selected here, so common is a real rotation. A common value of 2 ticks
    // the item two ids after kRotateNone and unticks the others.
    event.Check(event.GetId() == DialogId::kRotateNone + common);
}
