/*
 * Brings the job's pages back in line with their source files and reports the outcome as bits.
 * VerifySources returns early when nothing changed; otherwise RelinkMissing walks the registry,
 * and the host compares the pages only if that walk ended without a cancel or a kept outdated
 * link. For each file relinking comes first, then the pages it gained, then those it lost, because
 * a page count needs a file that opens. m_sourcesValid is shared state: cleared when the user
 * cancels, and read after opening a source to learn whether that failed.
 */
#include <vector>

#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "model/hostlink.h"
#include "model/missingfileresolver.h"
#include "model/pagesources.h"
#include "model/pathkey.h"

namespace {

// Bits, so that several files add up in one result: a relink followed by a cancel gives 1 | 4 = 5.
// Test them with &, not with ==.
constexpr int kUpdated = 1;
constexpr int kKeptOutdated = 2;
constexpr int kCancelled = 4;

constexpr int kReadErrorMessage = 3;
constexpr int kBoxesChangedMessage = 5;
constexpr int kPageCountMessage = 7;

int Ask(const PageSources& sources, int messageNumber, int buttons, const char* titleKey, const wxString& message)
{
    return AskUserMessage(sources.GetOwner(), messageNumber, false, buttons, message, titleKey);
}

int WithCancel(int buttons, bool allowCancel)
{
    return allowCancel ? buttons | kAnswerCancel : buttons;
}

int WithSkip(int buttons, bool allowSkip, int skipButton)
{
    return allowSkip ? buttons | skipButton : buttons;
}

// A dialog closed without a file keeps the outdated link, and cancels when cancelling is allowed.
int FlagsOf(MissingFileResolver::Outcome outcome, bool allowCancel)
{
    switch (outcome) {
    case MissingFileResolver::Outcome::Relinked:
        return kUpdated;
    case MissingFileResolver::Outcome::Ignored:
        return kKeptOutdated;
    case MissingFileResolver::Outcome::Declined:
        return allowCancel ? kKeptOutdated | kCancelled : kKeptOutdated;
    case MissingFileResolver::Outcome::Cancelled:
        break;
    }
    return kCancelled;
}

// Ends the walk over the registry: the user cancelled, skipped, or something failed.
bool EndsWalk(int outcome)
{
    return (outcome & (kCancelled | kKeptOutdated)) != 0;
}

} // namespace

int PageSources::VerifySources(LengthUnit lengthUnit, bool allowCancel, bool allowSkip, const wxArrayString& folders,
                               bool force, int jobMode)
{
    PurgeRegistry();
    // InsertNewPages reads this flag after opening a source and takes false as a failure, so a
    // value left from an earlier cancel must not survive.
    m_sourcesValid = true;
    if (!force && m_registry.AllUnchanged())
        return 0;
    const int flags = RelinkMissing(allowCancel, allowSkip, folders, jobMode);
    // Tested before kKeptOutdated, because a declined dialog can set both bits (6) and must count
    // as a cancel.
    if (flags & kCancelled) {
        m_sourcesValid = false;
        return flags;
    }
    if (flags & kKeptOutdated)
        return flags;
    if (HostLink::Get().RequestCheckPages(*this, m_registry, lengthUnit)) {
        // Nothing moved, but the colourants and the stamps are read again.
        HostLink::Get().RequestRefreshPages(*this, m_registry, lengthUnit);
        return flags;
    }
    const int answer = jobMode == JobMode::kQuick
        ? kAnswerYes
        : Ask(*this, kBoxesChangedMessage, WithSkip(WithCancel(kAnswerYes, allowCancel), allowSkip, kAnswerNo),
              "MSG/PDFCHANGETITLE", LangText(AnyModified() ? "MSG/PDFCHANGE" : "MSG/PDFCHANGESIZE"));
    switch (answer) {
    case kAnswerCancel:
        m_sourcesValid = false;
        return flags | kCancelled;
    case kAnswerYes:
        HostLink::Get().RequestRefreshPages(*this, m_registry, lengthUnit);
        return flags | kUpdated;
    case kAnswerNo:
        // The next verification must look again.
        for (int i = 0; i < m_registry.GetCount(); ++i)
            m_registry.ClearStampAt(i);
        return flags | kKeptOutdated;
    default:
        return flags;
    }
}

int PageSources::RelinkMissing(bool allowCancel, bool allowSkip, const wxArrayString& folders, int jobMode)
{
    // The copy receives the page counts the files have now, while m_registry keeps the recorded
    // ones; the two are compared below.
    SourceFileRegistry counts = m_registry;
    HostLink::Get().RequestSourcePageCounts(counts);
    const MissingFileResolver::Questions questions{
        m_parentWindow, WithSkip(WithCancel(kAnswerYes, allowCancel), allowSkip, kAnswerNo),
        WithSkip(WithCancel(kAnswerOk, allowCancel), allowSkip, kAnswerIgnore)};
    MissingFileResolver resolver(m_registry, counts, questions, [this](const wxString& from, const wxString& to) {
        RelinkFile(from, to);
    });
    int result = 0;
    for (int i = 0; i < m_registry.GetCount(); ++i) {
        if (counts.GetPageCount(i) == -1) {
            const int outcome = FlagsOf(resolver.Resolve(i, folders), allowCancel);
            result |= outcome;
            // A file still missing has no pages to compare.
            if (EndsWalk(outcome))
                return result;
        }
        const int inserted = InsertNewPages(i, counts, allowCancel, jobMode);
        result |= inserted;
        if (inserted & kCancelled)
            return result;
        const int removed = RemoveLostPages(i, counts, allowCancel, allowSkip, jobMode);
        result |= removed;
        // Only a cancel stops here. Lost pages that are kept let the next files be checked too,
        // and kKeptOutdated in the result makes VerifySources return before the page comparison.
        if (removed & kCancelled)
            return result;
    }
    return result;
}

// Adds pages only if the file grew and its last recorded page is still in a group. Recorded 4 and
// now 6, with page 4 at index 9: the host is asked to open the file with 4 and the insert position
// 10. If page 4 is gone from the groups, nothing is added.
int PageSources::InsertNewPages(int index, const SourceFileRegistry& counts, bool allowCancel, int jobMode)
{
    const wxString path = m_registry.GetPath(index);
    const int recorded = m_registry.GetPageCount(index);
    const int current = counts.GetPageCountOf(path);
    int groupId = -1;
    int lastKnown = -1;
    if (current <= recorded || !FindFilePage(groupId, lastKnown, path, recorded))
        return 0;
    // Cleared before the question, so that after No or Cancel the file still has no stamp.
    m_registry.ClearStampAt(index);
    const int answer = jobMode == JobMode::kQuick
        ? kAnswerYes
        : Ask(*this, kPageCountMessage, WithCancel(kAnswerYes | kAnswerNo, allowCancel), "MSG/FILEMOREPAGESTITLE",
              LangText("MSG/FILEMOREPAGES1") + path + LangText("MSG/FILEMOREPAGES2"));
    if (answer == kAnswerCancel)
        return kCancelled;
    // Declining new pages does not count as keeping an outdated link: 0 lets the walk and the page
    // check go on.
    if (answer != kAnswerYes)
        return 0;
    // The new pages follow the last known one and are used where it is.
    std::vector<int> keys = GetGroup(groupId).GetPage(lastKnown).GetUsageKeys();
    // Must exist before the request: it tells afterwards whether the host already reported an
    // error, which spares the user a second message.
    const HostErrorWatch hostErrors;
    HostLink::Get().RequestOpenSource(path, *this, groupId, keys.empty() ? nullptr : &keys,
                                HostLink::Get().GetCurrentLengthUnit(), m_registry, recorded, lastKnown + 1);
    m_registry.ClearStampAt(index);
    if (!m_sourcesValid) {
        if (!hostErrors.HostReported())
            Ask(*this, kReadErrorMessage, kAnswerOk, "MSG/ERROR", LangText("MSG/READERRORPDF"));
        return kCancelled;
    }
    GetGroup(groupId).ResetView();
    return kUpdated;
}

// Looks at the page numbers in the groups, not at the recorded count: with 3 pages left in the
// file, a group page numbered 4 or 5 triggers the question.
int PageSources::RemoveLostPages(int index, const SourceFileRegistry& counts, bool allowCancel, bool allowSkip,
                                 int jobMode)
{
    const wxString path = m_registry.GetPath(index);
    const int current = counts.GetPageCount(index);
    // A file the host cannot open has no page count to compare with.
    if (current < 0)
        return 0;
    const wxString key = PathKey(path);
    bool beyond = false;
    for (const auto& group : m_groups) {
        for (int i = 0; i < group->GetCount() && !beyond; ++i) {
            const SourcePage& page = group->GetPage(i);
            beyond = page.GetPageNumber() > current && PathKey(page.GetFileName()) == key;
        }
    }
    if (!beyond)
        return 0;
    m_registry.ClearStampAt(index);
    const int answer = jobMode == JobMode::kQuick
        ? kAnswerYes
        : Ask(*this, kPageCountMessage, WithSkip(WithCancel(kAnswerYes, allowCancel), allowSkip, kAnswerNo),
              "MSG/FILELESSPAGESTITLE", LangText("MSG/FILELESSPAGES1") + path + LangText("MSG/FILELESSPAGES2"));
    switch (answer) {
    case kAnswerCancel:
        return kCancelled;
    case kAnswerYes:
        RemovePagesBeyond(path, current);
        // Without this a file cut from 5 to 3 pages would keep 5 on record, and after growing back
        // to 5 would fail InsertNewPages' test for new pages.
        m_registry.SetPageCountAt(current, index);
        return kUpdated;
    case kAnswerNo:
        return kKeptOutdated;
    default:
        return 0;
    }
}

void PageSources::LoadPdf(const wxString& path, int groupId, std::vector<int>* usageKeys, LengthUnit lengthUnit)
{
    const int insertAt = GetGroup(groupId).FindMarked();
    HostLink::Get().RequestOpenSource(path, *this, groupId, usageKeys, lengthUnit, m_registry, 0, insertAt);
    GetGroup(groupId).ResetView();
}

// The first match in group order wins; without a match both outputs keep their values.
bool PageSources::FindFilePage(int& groupId, int& index, const wxString& path, int pageNumber) const
{
    const wxString key = PathKey(path);
    for (const auto& group : m_groups) {
        for (int i = 0; i < group->GetCount(); ++i) {
            const SourcePage& page = group->GetPage(i);
            if (page.GetPageNumber() == pageNumber && PathKey(page.GetFileName()) == key) {
                groupId = group->GetId();
                index = i;
                return true;
            }
        }
    }
    return false;
}

void PageSources::RemovePagesBeyond(const wxString& path, int pageCount)
{
    const wxString key = PathKey(path);
    for (auto& group : m_groups) {
        // Backwards, because a removal shifts the later pages down: going forwards, removing index
        // 3 would move the page at 4 to 3 and the loop would skip it.
        for (int i = group->GetCount() - 1; i >= 0; --i) {
            const SourcePage& page = group->GetPage(i);
            if (page.GetPageNumber() > pageCount && PathKey(page.GetFileName()) == key)
                group->RemovePage(i);
        }
        group->ResetView();
    }
}
