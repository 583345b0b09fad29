/*
 * Owns a job's impositions and answers which one is current, which comes before or after another,
 * and which key is free. The impositions live in a vector in the order they were added, while
 * m_byKey holds raw pointers to them sorted by key, so whatever adds, removes or copies
 * impositions has to bring that index along. Lookups by key go through the index; neighbours are
 * found by order number with a walk over the vector. The second half looks after the PDF files
 * that strips name: entries no strip uses are purged before the files are verified or saved.
 */
#include "model/impolist.h"

#include <algorithm>

#include "engine/impo.h"
#include "foundation/jobfile.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "model/hostlink.h"
#include "model/impojob.h"
#include "model/missingfileresolver.h"
#include "model/pathkey.h"
#include "model/placementlimits.h"

namespace {

// Order numbers at or beyond these bounds take no part in navigation.
constexpr int kOrderBelow = -1;
constexpr int kOrderAbove = 1000000;

wxString DefaultName(int number)
{
    return wxString::Format("%s%i", LangText("NEWIMPONAME"), number);
}

} // namespace

ImpoList::ImpoList(ImpoJob* job) : m_job(job)
{
    // A new list is never empty, and key 0 matches the initial m_currentKey, so there is a current
    // imposition from the start.
    m_impositions.push_back(std::make_unique<Impo>(job, 0, 0));
    RebuildKeyIndex();
    if (job)
        ResetMaxBleed(job->GetLengthUnit());
}

ImpoList::ImpoList(const ImpoList& other)
    : m_restrictBleeds(other.m_restrictBleeds),
      m_maxBleed(other.m_maxBleed),
      m_stripFiles(other.m_stripFiles),
      m_currentKey(other.m_currentKey),
      m_canvas(other.m_canvas),
      m_job(other.m_job)
{
    for (const auto& impo : other.m_impositions)
        m_impositions.push_back(std::make_unique<Impo>(*impo));
    // The index holds raw pointers, so it is built over the copies just made; taking the other
    // list's index would point into that list.
    RebuildKeyIndex();
}

void ImpoList::RebuildKeyIndex() const
{
    m_byKey.clear();
    m_byKey.reserve(m_impositions.size());
    for (const auto& impo : m_impositions)
        m_byKey.emplace_back(impo->GetKey(), impo.get());
    // Sorted by key alone, which is the order the binary searches in FindImpo, FindFreeKey,
    // AppendImpo and RemoveImpo rely on.
    std::sort(m_byKey.begin(), m_byKey.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
}

ImpoList::~ImpoList() = default;

void ImpoList::ResetMaxBleed(LengthUnit unit)
{
    m_maxBleed = ConvertLengthValue(kDefaultMaxBleedMm, kUnitMillimetre, unit);
}

bool ImpoList::IsSensibleMaxBleed(double maxBleed, LengthUnit unit)
{
    // Written so that NaN is refused too.
    return maxBleed >= 0 && ConvertLengthValue(maxBleed, unit, kUnitPoint) <= kMaxSheetSidePoints;
}

void ImpoList::SetJob(ImpoJob* job)
{
    m_job = job;
    for (const auto& impo : m_impositions)
        impo->SetJob(job);
}

// Queries.

Impo* ImpoList::GetImpoAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_impositions[static_cast<std::size_t>(index)].get();
}

// The index answers; an imposition whose key was set from outside the list is still found,
// by one walk that brings the index up to date.
Impo* ImpoList::FindImpo(int key) const
{
    const auto found = std::lower_bound(m_byKey.begin(), m_byKey.end(), key,
                                        [](const auto& entry, int value) { return entry.first < value; });
    // The last test asks the imposition itself, because its key may have changed since the index
    // was built.
    if (found != m_byKey.end() && found->first == key && found->second->GetKey() == key)
        return found->second;
    for (const auto& impo : m_impositions) {
        if (impo->GetKey() == key) {
            RebuildKeyIndex();
            return impo.get();
        }
    }
    // No imposition has the key although the index still lists it. Rebuilding drops the stale
    // entry, so that FindFreeKey can give the key out again.
    if (found != m_byKey.end() && found->first == key)
        RebuildKeyIndex();
    return nullptr;
}

Impo* ImpoList::GetCurrentImpo() const
{
    return FindImpo(m_currentKey);
}

Impo* ImpoList::FindByIndex(int order) const
{
    for (const auto& impo : m_impositions) {
        if (impo->GetIndex() == order)
            return impo.get();
    }
    return nullptr;
}

Impo* ImpoList::GetFirstImpo() const
{
    Impo* first = nullptr;
    for (const auto& impo : m_impositions) {
        const int order = impo->GetIndex();
        if (order < kOrderAbove && (!first || order < first->GetIndex()))
            first = impo.get();
    }
    // With no usable order the current imposition stands in, which is null in a cleared list.
    return first ? first : GetCurrentImpo();
}

Impo* ImpoList::GetLastImpo() const
{
    Impo* last = nullptr;
    for (const auto& impo : m_impositions) {
        const int order = impo->GetIndex();
        if (order > kOrderBelow && (!last || order > last->GetIndex()))
            last = impo.get();
    }
    return last ? last : GetCurrentImpo();
}

Impo* ImpoList::GetPreviousImpo(int key) const
{
    const Impo* from = FindImpo(key);
    if (!from)
        return nullptr;
    Impo* previous = nullptr;
    for (const auto& impo : m_impositions) {
        const int order = impo->GetIndex();
        if (order > kOrderBelow && order < from->GetIndex() && (!previous || order > previous->GetIndex()))
            previous = impo.get();
    }
    return previous;
}

Impo* ImpoList::GetNextImpo(int key) const
{
    const Impo* from = FindImpo(key);
    if (!from)
        return nullptr;
    Impo* next = nullptr;
    for (const auto& impo : m_impositions) {
        const int order = impo->GetIndex();
        // Each step goes to a strictly higher order, so a walk from GetFirstImpo ends even when
        // orders repeat.
        if (order < kOrderAbove && order > from->GetIndex() && (!next || order < next->GetIndex()))
            next = impo.get();
    }
    return next;
}

std::vector<Impo*> ImpoList::GetInOrder() const
{
    std::vector<Impo*> ordered;
    for (const auto& impo : m_impositions) {
        if (impo->GetIndex() < kOrderAbove)
            ordered.push_back(impo.get());
    }
    // Of equal orders the walk meets only the first in the list.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Impo* a, const Impo* b) { return a->GetIndex() < b->GetIndex(); });
    // std::unique keeps the first of each run and needs equal orders side by side, hence the sort
    // before it. Orders 2, 0, 2 give the 0 and the earlier 2.
    ordered.erase(std::unique(ordered.begin(), ordered.end(),
                              [](const Impo* a, const Impo* b) { return a->GetIndex() == b->GetIndex(); }),
                  ordered.end());
    if (ordered.empty()) {
        if (Impo* current = GetCurrentImpo())
            ordered.push_back(current);
    }
    return ordered;
}

Impo* ImpoList::GetFirstWithSheets() const
{
    for (const auto& impo : m_impositions) {
        if (impo->GetSheetCount() > 0)
            return impo.get();
    }
    return nullptr;
}

bool ImpoList::CanFollowPrevious(int key) const
{
    const Impo* impo = FindImpo(key);
    if (GetCount() < 2 || !impo || impo->GetIndex() <= 0)
        return false;
    // The order just below must exist: with orders 0 and 2, the second has no predecessor here
    // although GetPreviousImpo finds one.
    const Impo* previous = FindByIndex(impo->GetIndex() - 1);
    return previous && previous->IsCreepEnabled();
}

// Changes.

// The smallest key no imposition has: the sorted keys from 0 on run without a gap up to it.
int ImpoList::FindFreeKey() const
{
    const auto first = std::lower_bound(m_byKey.begin(), m_byKey.end(), 0,
                                        [](const auto& entry, int value) { return entry.first < value; });
    std::size_t low = 0;
    std::size_t high = static_cast<std::size_t>(m_byKey.end() - first);
    // With unique sorted keys, the entry at place i equals i exactly until the first gap. Keys 0,
    // 1, 3: place 1 holds 1, so low becomes 2; place 2 holds 3, so high becomes 2, and 2 is free.
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (first[static_cast<std::ptrdiff_t>(middle)].first == static_cast<int>(middle))
            low = middle + 1;
        else
            high = middle;
    }
    // With keys 0 to 99999 all taken, low is 100000, which is kNoImpo and must not be handed out.
    return low > static_cast<std::size_t>(kMaxKey) ? -1 : static_cast<int>(low);
}

int ImpoList::LargestOrder() const
{
    int largest = -1;
    for (const auto& impo : m_impositions)
        largest = std::max(largest, impo->GetIndex());
    return largest;
}

bool ImpoList::IsNameTaken(const wxString& name) const
{
    return std::any_of(m_impositions.begin(), m_impositions.end(),
                       [&](const auto& impo) { return impo->GetName() == name; });
}

int ImpoList::AddImpo(int order)
{
    const int key = FindFreeKey();
    if (key < 0)
        return -1;
    if (order < 0)
        order = std::max(order, LargestOrder()) + 1;
    // The name's number may run ahead of the order: for order 2, if the name with 3 is taken, the
    // one with 4 is tried next.
    int nameOrder = order;
    while (IsNameTaken(DefaultName(nameOrder + 1)))
        ++nameOrder;
    AppendImpo(key, order, nameOrder).SetName(DefaultName(nameOrder + 1));
    return key;
}

int ImpoList::AddUnnamedImpo(int order)
{
    const int key = FindFreeKey();
    if (key < 0)
        return -1;
    // Unlike AddImpo, a negative order is not resolved here but passed on as it is.
    AppendImpo(key, order, order);
    return key;
}

// A new tab starts as a copy of the current one; without one, as a new imposition.
Impo& ImpoList::AppendImpo(int key, int order, int nameOrder)
{
    m_impositions.push_back(std::make_unique<Impo>(m_job, key, nameOrder));
    // The reference outlasts growth of the vector, as each imposition sits in its own heap
    // allocation.
    Impo& added = *m_impositions.back();
    if (const Impo* current = GetCurrentImpo()) {
        // Order and key are set after the assignment, so that nothing it brings over from the
        // current imposition replaces them.
        added = *current;
        added.SetIndex(order);
    } else {
        added.SetCanvas(m_canvas);
    }
    // Results copied from the current imposition must not count as this one's layout.
    added.SetLayoutValid(false);
    added.SetKey(key);
    const auto at = std::lower_bound(m_byKey.begin(), m_byKey.end(), key,
                                     [](const auto& entry, int value) { return entry.first < value; });
    m_byKey.emplace(at, key, &added);
    return added;
}

void ImpoList::RemoveImpo(int key)
{
    // The last imposition cannot be removed; Clear is the way to an empty list.
    if (GetCount() < 2)
        return;
    const auto found = std::find_if(m_impositions.begin(), m_impositions.end(),
                                    [key](const auto& impo) { return impo->GetKey() == key; });
    if (found == m_impositions.end())
        return;
    // This destroys the imposition, so pointers to it that a caller got earlier are dead from here
    // on.
    m_impositions.erase(found);
    m_byKey.erase(std::lower_bound(m_byKey.begin(), m_byKey.end(), key,
                                   [](const auto& entry, int value) { return entry.first < value; }));
    Impo& first = *m_impositions.front();
    // The first in the vector becomes current whichever imposition was removed, even one that was
    // not current.
    m_currentKey = first.GetKey();
    if (m_job && m_job->GetAutoFillCheck())
        first.SetLayoutValid(false);
}

void ImpoList::SetCurrentImpo(int key, bool recalculate)
{
    Impo* impo = FindImpo(key);
    if (!impo)
        return;
    const bool changed = key != m_currentKey;
    // Set before the recalculation, so that code asking for the current imposition meanwhile gets
    // the new one.
    m_currentKey = key;
    if (recalculate && changed)
        impo->Recalculate(true);
}

void ImpoList::Clear()
{
    m_impositions.clear();
    m_byKey.clear();
    // The strip files, bleed limit and canvas stay. Without a current key, AppendImpo builds its
    // next imposition fresh instead of copying.
    m_currentKey = kNoImpo;
}

void ImpoList::InvalidateLayouts()
{
    for (const auto& impo : m_impositions)
        impo->SetLayoutValid(false);
}

void ImpoList::SetCanvas(SheetCanvas* canvas)
{
    m_canvas = canvas;
    for (const auto& impo : m_impositions)
        impo->SetCanvas(canvas);
}

void ImpoList::ConvertUnits(LengthUnit from, LengthUnit to)
{
    for (const auto& impo : m_impositions)
        impo->ConvertUnits(from, to);
    // The list does not record the limit's unit, so from has to be the unit it is in now.
    ConvertLength(m_maxBleed, from, to);
    InvalidateLayouts();
}

void ImpoList::SetMarksWidthUnit(LengthUnit /*from*/, LengthUnit to)
{
    // The old unit is not needed: the mark settings remember the unit their widths are in.
    for (const auto& impo : m_impositions)
        impo->SetMarksWidthUnit(to);
    InvalidateLayouts();
}

bool ImpoList::CanSetJobMode(int mode) const
{
    if (mode != JobMode::kQuick)
        return true;
    // Quick mode holds a single imposition and no automatic-filling check; ApplyJobMode brings
    // about both.
    if (GetCount() > 1 || (m_job && m_job->GetAutoFillCheck()))
        return false;
    const Impo* first = GetImpoAt(0);
    return first && first->IsQuickCompatible(mode);
}

void ImpoList::ApplyJobMode(int mode)
{
    if (mode == JobMode::kQuick) {
        // Without a current imposition the first one stays.
        const Impo* kept = GetCurrentImpo();
        if (!kept)
            kept = GetFirstImpo();
        if (kept) {
            const int key = kept->GetKey();
            m_impositions.erase(std::remove_if(m_impositions.begin(), m_impositions.end(),
                                               [key](const auto& impo) { return impo->GetKey() != key; }),
                                m_impositions.end());
            RebuildKeyIndex();
            m_currentKey = key;
        }
    }
    for (const auto& impo : m_impositions)
        impo->ResetForQuickMode(mode);
    if (mode == JobMode::kQuick && m_job)
        m_job->SetAutoFillCheck(false, true);
}

// Strip files.

bool ImpoList::ReadStripPage(const wxString& path)
{
    Impo* current = GetCurrentImpo();
    if (!current || !m_job)
        return false;
    MarkStrip& strip = current->GetMarks().GetStrip();
    HostLink::Get().RequestReadStripPage(path, strip, m_stripFiles, m_job->GetLengthUnit());
    return strip.HasFile();
}

bool ImpoList::AnyStripNames(const wxString& path) const
{
    // The strip's switch is not looked at, so a file named by a strip that is turned off stays
    // registered.
    const wxString key = PathKey(path);
    return std::any_of(m_impositions.begin(), m_impositions.end(), [&](const auto& impo) {
        return PathKey(impo->GetMarks().GetStrip().GetFileName()) == key;
    });
}

void ImpoList::PurgeStripFiles()
{
    int i = 0;
    while (i < m_stripFiles.GetCount()) {
        const wxString key = PathKey(m_stripFiles.GetPath(i));
        // Later duplicates go from the back, so that a removal does not shift entries still to be
        // checked.
        for (int later = m_stripFiles.GetCount() - 1; later > i; --later) {
            if (PathKey(m_stripFiles.GetPath(later)) == key)
                m_stripFiles.RemoveAt(later);
        }
        // After a removal i stays, because the next entry has moved into its place. For A, B, A
        // with B in use: the second A goes, then the first, and B is kept at 0.
        if (AnyStripNames(m_stripFiles.GetPath(i)))
            ++i;
        else
            m_stripFiles.RemoveAt(i);
    }
    HostLink::Get().ClearPreviewCache();
}

int ImpoList::VerifyStripFiles(bool interactive, bool allowIgnore, bool force)
{
    // Purging first keeps the user from being asked about files that no strip names.
    PurgeStripFiles();
    if (!force && m_stripFiles.AllUnchanged())
        return kNothingToDo;
    const int located = LocateMissingSources(interactive, allowIgnore);
    if (located == kIgnored || located == kCancelled)
        return located;
    if (located != kNothingToDo && located != kUpdated)
        return kNothingToDo;
    // A job without strip files has nothing that could have been updated.
    bool reread = false;
    // Reached even when no file was missing, because a changed file may have another page count.
    for (const auto& impo : m_impositions) {
        MarkStrip& strip = impo->GetMarks().GetStrip();
        if (!strip.HasFile())
            continue;
        HostLink::Get().RequestStripPageCount(strip, m_stripFiles);
        reread = true;
    }
    return reread || located == kUpdated ? kUpdated : kNothingToDo;
}

void ImpoList::RelinkStrips(const wxString& oldPath, const wxString& newPath)
{
    for (const auto& impo : m_impositions) {
        MarkStrip& strip = impo->GetMarks().GetStrip();
        if (IsSamePath(strip.GetFileName(), oldPath))
            strip.SetFileName(newPath);
    }
}

namespace {

// A dialog closed without a file cancels an interactive check and gives up otherwise.
int ResultOf(MissingFileResolver::Outcome outcome, bool interactive)
{
    switch (outcome) {
    case MissingFileResolver::Outcome::Relinked:
        return ImpoList::kUpdated;
    case MissingFileResolver::Outcome::Ignored:
        return ImpoList::kIgnored;
    case MissingFileResolver::Outcome::Declined:
        return interactive ? ImpoList::kCancelled : ImpoList::kIgnored;
    case MissingFileResolver::Outcome::Cancelled:
        break;
    }
    return ImpoList::kCancelled;
}

} // namespace

int ImpoList::LocateMissingSources(bool interactive, bool allowIgnore)
{
    // The counts go into a copy with the same indexes, so asking for them does not alter the
    // registry itself.
    SourceFileRegistry counts = m_stripFiles;
    HostLink::Get().RequestSourcePageCounts(counts);
    int anotherButtons = kAnswerYes | kAnswerNo;
    int notFoundButtons = kAnswerOk;
    if (interactive) {
        anotherButtons |= kAnswerCancel;
        notFoundButtons |= kAnswerCancel;
    }
    if (allowIgnore) {
        anotherButtons |= kAnswerIgnore;
        notFoundButtons |= kAnswerIgnore;
    }
    const MissingFileResolver::Questions questions{m_job ? m_job->GetParentWindow() : nullptr, anotherButtons,
                                                   notFoundButtons};
    MissingFileResolver resolver(m_stripFiles, counts, questions, [this](const wxString& from, const wxString& to) {
        RelinkStrips(from, to);
    });
    int result = kNothingToDo;
    for (int i = 0; i < m_stripFiles.GetCount(); ++i) {
        if (counts.GetPageCount(i) != -1)
            continue;
        wxArrayString folders;
        if (m_job)
            m_job->CollectFolders(folders, kStripFolderMask);
        const int outcome = ResultOf(resolver.Resolve(i, folders), interactive);
        // Stops at the first refusal; files relinked before it stay relinked.
        if (outcome == kCancelled || outcome == kIgnored)
            return outcome;
        result = kUpdated;
    }
    return result;
}

void ImpoList::SaveStripFiles(JobFile& writer)
{
    // Leaves just the files that strips name, so stale entries do not reach the job file.
    PurgeStripFiles();
    if (m_stripFiles.GetCount() == 0)
        return;
    m_stripFiles.Save(writer, SourceFileRegistry::kStripFilesKey);
}

void ImpoList::LoadStripFiles(JobFile& reader, bool clearFirst)
{
    if (clearFirst)
        m_stripFiles.Clear();
    // Without clearFirst the entries held before stay; duplicates that come of it go at the next
    // PurgeStripFiles.
    m_stripFiles.Load(reader, SourceFileRegistry::kStripFilesKey, true);
}
