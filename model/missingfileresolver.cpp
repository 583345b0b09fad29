/*
 * Replaces a registered file that cannot be opened. Resolve looks in the folders first, asks the
 * user when the match is inexact or absent, and hands over to Choose for the host's file dialog;
 * both end in Relink once a replacement is settled. One index addresses the entry in the registry
 * and in the working copy, so the two must list their files in the same order.
 */
#include "model/missingfileresolver.h"

#include <utility>

#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "model/hostlink.h"
#include "model/sourcefileregistry.h"

namespace {

constexpr int kMissingFileMessage = 6;

} // namespace

MissingFileResolver::MissingFileResolver(SourceFileRegistry& registry, SourceFileRegistry& counts,
                                         Questions questions, RelinkHook relink)
    : m_registry(registry), m_counts(counts), m_questions(questions), m_relink(std::move(relink))
{
}

MissingFileResolver::Outcome MissingFileResolver::Resolve(int index, const wxArrayString& folders)
{
    const wxString missing = m_registry.GetPath(index);
    bool exact = false;
    wxString found;
    if (m_registry.FindInFolders(index, folders, exact, found)) {
        const int pageCount = HostLink::Get().CountPagesOf(found);
        if (exact) {
            Relink(index, found, pageCount, true);
            return Outcome::Relinked;
        }
        // A negative count means that the host could not open the file, so an inexact match is
        // dropped here before the user is asked about it.
        if (pageCount < 0) {
            ShowNotOpen();
            return Outcome::Cancelled;
        }
        const wxString message = LangText("MSG/ANOTHERFILEFOUND1") + missing + LangText("MSG/ANOTHERFILEFOUND2")
            + found + LangText("MSG/ANOTHERFILEFOUND3");
        switch (Ask(m_questions.anotherFileButtons, "MSG/FILENOTFOUNDTITLE", message)) {
        case kAnswerYes:
            Relink(index, found, pageCount, false);
            return Outcome::Relinked;
        // No turns down just the file that was found, so the dialog opens at once, without the
        // second question.
        case kAnswerNo:
            return Choose(index);
        case kAnswerCancel:
            return Outcome::Cancelled;
        case kAnswerIgnore:
            return Outcome::Ignored;
        // Any other answer goes on to the question for a file that was not found.
        default:
            break;
        }
    }
    const wxString message = LangText("MSG/FILENOTFOUND1") + missing + LangText("MSG/FILENOTFOUND2");
    switch (Ask(m_questions.notFoundButtons, "MSG/FILENOTFOUNDTITLE", message)) {
    case kAnswerCancel:
        return Outcome::Cancelled;
    case kAnswerIgnore:
        return Outcome::Ignored;
    // Every answer but cancel and ignore opens the file dialog, so another button in
    // notFoundButtons needs its own case to do anything else.
    default:
        return Choose(index);
    }
}

MissingFileResolver::Outcome MissingFileResolver::Choose(int index)
{
    wxString chosen;
    switch (HostLink::Get().ChooseMissingFile(m_registry.GetPath(index), chosen)) {
    case HostLink::FileChoice::Unavailable:
        return Outcome::Cancelled;
    case HostLink::FileChoice::Declined:
        return Outcome::Declined;
    case HostLink::FileChoice::Chosen:
        break;
    }
    const int pageCount = HostLink::Get().CountPagesOf(chosen);
    if (pageCount < 0) {
        ShowNotOpen();
        return Outcome::Cancelled;
    }
    Relink(index, chosen, pageCount, false);
    return Outcome::Relinked;
}

void MissingFileResolver::Relink(int index, const wxString& newPath, int pageCount, bool silent)
{
    // The hook needs the old path, so it must run before the registry entry at this index is
    // overwritten.
    m_relink(m_registry.GetPath(index), newPath);
    // The working copy takes the new page count in both cases, the registry only on the silent
    // path.
    m_counts.SetEntryAt(newPath, pageCount, index);
    // After a question the recorded count and stamps stay, so the checks that follow still run.
    if (silent)
        m_registry.SetEntryAt(newPath, pageCount, index);
    else
        m_registry.SetPathAt(newPath, index);
}

int MissingFileResolver::Ask(int buttons, const char* titleKey, const wxString& message) const
{
    return AskUserMessage(m_questions.parent, kMissingFileMessage, false, buttons, message, titleKey);
}

void MissingFileResolver::ShowNotOpen() const
{
    Ask(kAnswerOk, "MSG/ERROR", LangText("MSG/FILENOTOPEN"));
}
