// The job's units, the moves between sheets and impositions, and where a chosen source page
// goes in the current imposition's page order.
#include <set>

#include "app/controllerframe.h"
#include "app/impocontroller.h"
#include "engine/impo.h"
#include "engine/sheetcanvas.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/impousagepair.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"
#include "model/usagekeys.h"

namespace {

// Moves the view through the sheets of all impositions, converts the job's units and settles where
// a source page goes in the page order. GoToSheet steps within the current imposition and crosses
// to its neighbour at either end, then refreshes the navigation label, whose total needs valid
// layouts. PageToViewPosition turns a page index into a place counted from the front or the end.
// AssignRemainingPages gathers the whole list in order and leaves the change of page keys to
// ChangePageKeys.
enum NavigationButton {
    kVeryFirstSheet = wxImpoController::kVeryFirstSheetId,
    kFirstSheet = wxImpoController::kFirstSheetId,
    kPreviousSheet = wxImpoController::kPreviousSheetId,
    kNextSheet = wxImpoController::kNextSheetId,
    kLastSheet = wxImpoController::kLastSheetId,
    kVeryLastSheet = wxImpoController::kVeryLastSheetId,
};

constexpr int kSwitchBookletMessage = 1;

bool AskSwitchToBooklet(wxWindow* parent)
{
    // Only an explicit yes switches; other answers count as no.
    return AskUserMessage(parent, kSwitchBookletMessage, true, kAnswerYes | kAnswerNo,
                          LangText("MSG/SWITCHBOOKLET"), "MSG/QUERY")
           == kAnswerYes;
}

} // namespace

LengthUnit wxImpoController::GetLengthUnits() const
{
    return m_job->GetLengthUnit();
}

LengthUnit wxImpoController::GetWidthUnits() const
{
    return m_job->GetWidthUnit();
}

void wxImpoController::SetLengthUnits(LengthUnit unit)
{
    DiscardCheckResults();
    // Read before the job is changed, as both conversions below need the old and the new unit.
    // Setting the new unit first would lose the factor between them.
    const LengthUnit oldUnit = m_job->GetLengthUnit();
    if (m_frame)
        m_frame->SetCurrentUnits(unit, m_job->GetWidthUnit());
    m_job->GetSources().ConvertUnits(oldUnit, unit);
    m_job->GetImpositions().ConvertUnits(oldUnit, unit);
    m_job->SetLengthUnit(unit);
    // Every length of the job is written anew: the job has unsaved changes, without an undo step.
    m_savedFlag = false;
    RefreshUnitDisplays();
    Changed(true, true, 0);
}

void wxImpoController::SetWidthUnits(LengthUnit unit)
{
    DiscardCheckResults();
    // The job still holds the old unit here, so this call must precede SetWidthUnit.
    m_job->GetImpositions().SetMarksWidthUnit(m_job->GetWidthUnit(), unit);
    m_job->SetWidthUnit(unit);
    m_savedFlag = false;
    RefreshUnitDisplays();
    Changed(true, true, 0);
}

// The notebook's tab change makes the imposition current where there is a notebook; the
// list is brought to it as well, so that the move happens without one.
void wxImpoController::MakeImpoCurrent(const Impo* impo)
{
    if (!impo)
        return;
    if (m_frame)
        m_frame->SelectImpoTab(impo->GetKey());
    m_job->GetImpositions().SetCurrentImpo(impo->GetKey(), true);
}

void wxImpoController::GoToSheet(int id)
{
    ImpoList& impositions = m_job->GetImpositions();
    Impo* current = GetCurrentImpo();
    if (!current)
        return;
    switch (id) {
    case kVeryFirstSheet:
        MakeImpoCurrent(impositions.GetFirstImpo());
        // The current imposition is fetched again after the move, because the local pointer still
        // names the one that was left.
        GetCurrentImpo()->SetCurrentSheet(1, true, false);
        break;
    case kFirstSheet: current->SetCurrentSheet(1, true, false); break;
    case kPreviousSheet:
        // On sheet 3 this goes to sheet 2. On sheet 1 it goes to the last sheet of the imposition
        // before, and if there is none the view stays.
        if (current->GetCurrentSheet() > 1) {
            current->SetCurrentSheet(current->GetCurrentSheet() - 1, false, false);
        } else if (const Impo* previous = impositions.GetPreviousImpo(current->GetKey())) {
            MakeImpoCurrent(previous);
            // The last argument asks for the last sheet, so the sheet number is passed as 0 and
            // the count need not be known.
            GetCurrentImpo()->SetCurrentSheet(0, false, true);
        }
        break;
    case kNextSheet:
        // The mirror case: behind the last sheet comes sheet 1 of the next imposition, if there is
        // one.
        if (current->GetCurrentSheet() < current->GetSheetCount()) {
            current->SetCurrentSheet(current->GetCurrentSheet() + 1, false, false);
        } else if (const Impo* next = impositions.GetNextImpo(current->GetKey())) {
            MakeImpoCurrent(next);
            GetCurrentImpo()->SetCurrentSheet(1, true, false);
        }
        break;
    case kLastSheet: current->SetCurrentSheet(0, false, true); break;
    case kVeryLastSheet:
        MakeImpoCurrent(impositions.GetLastImpo());
        GetCurrentImpo()->SetCurrentSheet(0, false, true);
        break;
    default: break;
    }
    ShowNavigation();
    ShowFollowPrevious();
    GetCurrentImpo()->ShowCreepInfo();
}

// The navigation bar's label: the total over all impositions counts only with several.
void wxImpoController::ShowNavigation()
{
    const ImpoList& impositions = m_job->GetImpositions();
    const Impo* current = GetCurrentImpo();
    if (!current || !m_frame)
        return;
    // Stays -1 with a single imposition, which tells the frame that there is no total to show.
    int total = -1;
    if (impositions.GetCount() > 1) {
        total = 0;
        for (Impo* impo = impositions.GetFirstImpo(); impo; impo = impositions.GetNextImpo(impo->GetKey())) {
            // A stale layout may have an outdated sheet count, so it is computed before it is
            // added. Impositions of 3 and 5 sheets give a total of 8.
            if (!impo->IsLayoutValid())
                impo->Recalculate(false);
            total += impo->GetSheetCount();
        }
    }
    m_frame->ShowSheetPosition(current->GetCurrentSheet(), current->GetSheetCount(), total,
                               current == impositions.GetFirstImpo(), current == impositions.GetLastImpo());
}

void wxImpoController::RefreshRulers()
{
    if (m_rulersShown && m_frame)
        m_frame->RefreshRulers();
}

// Converts the layout's origin to pixels and, where there is a canvas, to its scrolled client
// area. Without a current imposition x and y keep what the caller put in.
void wxImpoController::GetSheetOriginOnCanvas(int& x, int& y)
{
    const Impo* current = GetCurrentImpo();
    if (!current)
        return;
    const DPoint origin(current->GetLayoutOriginX(), current->GetLayoutOriginY());
    wxPoint pixel = current->GetViewTransform().PointToPixels(origin, false, current->GetDisplaySize().GetWidth());
    if (m_canvas)
        pixel = m_canvas->VirtualToClient(pixel);
    x = pixel.x;
    y = pixel.y;
}

// Replaces the page index by its place in the view and returns true when that place counts from
// the end. The group must exist, since it is fetched unchecked. For cut and stack the index stays
// as it is.
bool wxImpoController::PageToViewPosition(int& pageIndex, int groupId)
{
    Impo* current = GetCurrentImpo();
    if (!current)
        return false;
    const PageGroup& group = m_job->GetSources().GetGroup(groupId);
    const int key = current->GetUsageKey();
    const int count = group.GetCount();
    bool fromEnd = false;
    switch (current->GetLayoutKind()) {
    case Impo::kKindCutStack: return false;
    // The second half counts from the end: of 8 pages, index 3 gives 6 < 8 and stays in front,
    // while index 4 gives 8 and counts from the end.
    case Impo::kKindBooklet: fromEnd = 2 * pageIndex >= count; break;
    default:
        // Asks only for a page past both the middle and the number of positions. With 16 pages and
        // 4 positions, index 8 passes silently and index 9 asks; a yes changes the layout of the
        // whole imposition.
        if (pageIndex > count / 2 && pageIndex > current->GetPositionCount() && AskSwitchToBooklet(m_dialogParent)) {
            current->SetLayoutKind(Impo::kKindBooklet);
            fromEnd = true;
        }
        break;
    }
    pageIndex = group.GetViewPosition(key, pageIndex, fromEnd);
    return fromEnd;
}

bool wxImpoController::AssignRemainingPages(int impoKey)
{
    return AssignRemainingPages(std::vector<int>{impoKey});
}

// Each imposition takes the pages of its groups that no imposition before it uses; all of them
// in one walk over the list and the pages.
bool wxImpoController::AssignRemainingPages(const std::vector<int>& impoKeys)
{
    DiscardCheckResults();
    ImpoList& impositions = m_job->GetImpositions();
    const PageSources& sources = m_job->GetSources();
    const std::set<int> assigned(impoKeys.begin(), impoKeys.end());
    // Holds the impositions that receive nothing as well, because the pages they use are taken for
    // those behind them.
    std::vector<ImpoInOrder> ordered;
    int lastKey = -1;
    for (const Impo* impo : impositions.GetInOrder()) {
        ImpoInOrder entry;
        entry.key = impo->GetKey();
        entry.assign = assigned.count(entry.key) != 0;
        for (int i = 0; i < sources.GetGroupCount(); ++i) {
            const int groupId = sources.GetGroupIdAt(i);
            if (impo->UsesPageSource(groupId))
                entry.groupIds.push_back(groupId);
        }
        if (entry.assign)
            lastKey = entry.key;
        ordered.push_back(std::move(entry));
    }
    // None of the given keys is in the list, so there is nothing to assign and that counts as
    // success.
    if (lastKey < 0)
        return true;
    const bool common = m_job->GetAutoFillCheck();
    // The last key follows the order of the list, not that of the argument: for keys 7 and 3 in a
    // list 3, 5, 7 it is 7. With the auto-fill check on, the common key is passed in its place.
    return ChangePageKeys([this, &ordered, common, lastKey] {
        m_job->GetSources().AssignRemainingPages(ordered, common, common ? kCommonUsageKey : lastKey);
    });
}

bool wxImpoController::GetOptionState(int id, bool& state) const
{
    const Impo* current = GetCurrentImpo();
    return current && current->GetOptionState(id, state);
}

bool wxImpoController::GetAutoFillCheck() const
{
    return m_job->GetAutoFillCheck();
}

bool wxImpoController::GetImpoName(wxString& name, int impoKey) const
{
    const Impo* impo = m_job->GetImpositions().FindImpo(impoKey);
    // An unknown key leaves the caller's name untouched.
    if (!impo)
        return false;
    name = impo->GetName();
    return true;
}

void wxImpoController::GetRecentRepeatCounts(wxArrayInt& counts) const
{
    // Appends to the array, so entries the caller already has stay in front.
    for (int count : m_recentRepeatCounts)
        counts.Add(count);
}

void wxImpoController::AfterChange(bool allImpositions)
{
    DiscardCheckResults();
    // Either all layouts become stale or just the current one; they are not computed here.
    if (allImpositions) {
        m_job->GetImpositions().InvalidateLayouts();
        return;
    }
    if (Impo* current = GetCurrentImpo())
        current->SetLayoutValid(false);
}
