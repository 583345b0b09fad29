// Loading jobs, templates and PDF files into the current job. Loaders change the job in
// place; their callers keep a copy and put it back when a loader fails.
#include <algorithm>
#include <string_view>
#include <system_error>

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "app/impocontroller.h"
#include "app/jobfilelayout.h"
#include "app/pathparts.h"
#include "engine/impo.h"
#include "engine/sheetcanvas.h"
#include "foundation/fileerrortext.h"
#include "foundation/jobfile.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "model/hostlink.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagesources.h"

using namespace JobFileLayout;

namespace {

// Reads saved jobs and templates through a JobFile and PDF pages through PageSources, and reports
// to the user what went wrong. A job load runs in a fixed order: version, kind, impositions, page
// sources, job mode. The impositions come first because reading them builds two lists, fileKeys
// and jobKeys, which pair by position and which the page groups need when they are read
// afterwards. A template goes through the same imposition reader but brings no pages. A load that
// returns false has already told the user, or was cancelled by the user, so callers need no
// message of their own.
constexpr int kCurrentFormatVersion = 1;
constexpr int kNewerFileMessage = 15;
constexpr int kOlderFileMessage = 16;
// The folders searched for moved sources: the job's, the last PDF folder, the samples and
// the folder of the file opened last.
constexpr int kSourceFolderMask = 0x143;

// The notebook must not switch impositions while the list is rebuilt under it.
class SwitchGuard {
public:
    // The former state is remembered rather than assumed to be enabled, so a guard inside another
    // one, or inside a caller that has switching off, does not turn it on too early.
    explicit SwitchGuard(wxImpoController& controller)
        : m_controller(controller), m_enabled(controller.IsImpoSwitchEnabled())
    {
        m_controller.EnableImpoSwitch(false);
    }
    ~SwitchGuard() { m_controller.EnableImpoSwitch(m_enabled); }
    SwitchGuard(const SwitchGuard&) = delete;
    SwitchGuard& operator=(const SwitchGuard&) = delete;

private:
    wxImpoController& m_controller;
    bool m_enabled;
};

// The page-group ids the file lists: each within 0..29 and none twice, so that every page
// has a group of its own to go to.
bool ReadGroupIds(JobFile& reader, std::vector<int>& ids)
{
    // Starts at -1 so that a count that was not filled in fails the range check. A count of 0 is
    // accepted and gives an empty list.
    std::int32_t count = -1;
    if (!ReadHeaderInt(reader, kGroupIdList, count, false) || count < 0 || count > PageSources::kMaxGroups)
        return false;
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t id = -1;
        // With 3, 7, 3 in the file the third read fails, because 3 is already in ids. The ids read
        // so far stay in the vector, so its content counts only when the result is true.
        if (!reader.ReadIntChecked(id, kGroupId, true) || id < 0 || id >= PageSources::kMaxGroups
            || std::find(ids.begin(), ids.end(), id) != ids.end())
            return false;
        ids.push_back(id);
    }
    // Reading the list leaves the reader inside its group; later header reads need it back
    // outside.
    reader.LeaveGroup();
    return true;
}

// A PDF reader looks for the header this far into the file.
constexpr size_t kPdfHeaderReach = 1024;

bool IsPdfFile(const wxString& path)
{
    // wxWidgets would otherwise log a failed open to the user, on top of the message that is being
    // put together.
    const wxLogNull quiet;
    wxFFile file;
    if (!wxFileName::FileExists(path) || !file.Open(path, "rb"))
        return false;
    char head[kPdfHeaderReach];
    const size_t length = file.Read(head, sizeof head);
    // Only the bytes really read are searched, and zero bytes among them do not end the search.
    // The five characters must lie wholly within the reach, so the last offset that matches is
    // 1019.
    return std::string_view(head, length).find("%PDF-") != std::string_view::npos;
}

} // namespace

// The cause is an optional last line. While m_holdReadError is set nothing is shown: the text is
// kept in m_heldReadError for whoever set the flag, and a second error replaces the first.
void wxImpoController::ShowReadError(const wxString& path, bool damaged, const wxString& cause)
{
    // A PDF chosen where a job or a template goes is no damaged file: it wants another command.
    const char* key = damaged ? (IsPdfFile(path) ? "MSG/FILEISPDF" : "MSG/FILEDAMAGED") : "MSG/READERROR";
    wxString text = path + "\n" + LangText(key);
    if (!cause.empty())
        text << "\n" << cause;
    if (m_holdReadError) {
        m_heldReadError = text;
        return;
    }
    AskUserMessage(m_dialogParent, kNeverRememberedMessage, false, kAnswerOk, text, "MSG/ERROR");
}

// A reader that opened its file and then found something missing or wrong: the file is damaged.
void wxImpoController::ShowReadError(const JobFile& reader)
{
    // HasFailed alone does not mean damage, since a file that could not be opened fails as well.
    // Only a failure that is not marked as damage gets a cause from the system.
    const bool damaged = !reader.HasFailed() || reader.IsDamaged();
    wxString cause;
    if (!damaged) {
        // A path that is not a file gets its own explanation; the system's error text is used only
        // when there is none and an error number was recorded.
        cause = NotAFileCause(reader.GetPath());
        if (cause.empty() && reader.GetReadError() != 0)
            cause = wxString(std::generic_category().message(reader.GetReadError())) + ".";
    }
    ShowReadError(reader.GetPath(), damaged, cause);
}

// False means either that the error was shown or that the user cancelled, so callers return
// without a message. Version 2 asks the question for newer files and version 0 the one for older
// files; any answer but cancel goes on with the load.
bool wxImpoController::CheckFileVersion(const JobFile& reader)
{
    const int version = reader.GetFormatVersion();
    if (version == kCurrentFormatVersion)
        return true;
    // Damage can make any number of the version: only a file that states one is asked about.
    if (!reader.StatesFormatVersion()) {
        ShowReadError(reader);
        return false;
    }
    const bool newer = version > kCurrentFormatVersion;
    const int answer = AskUserMessage(m_dialogParent, newer ? kNewerFileMessage : kOlderFileMessage, true,
                                      kAnswerOk | kAnswerCancel,
                                      reader.GetPath() + "\n" + LangText(newer ? "MSG/NEWERFILE" : "MSG/OLDERFILE"),
                                      "MSG/WARNING");
    return answer != kAnswerCancel;
}

// Leaves kind untouched unless the stored value is a known one, so a caller's -1 survives a
// failure.
bool wxImpoController::ReadHeaderKind(JobFile& reader, int& kind)
{
    std::int32_t value = -1;
    if (!ReadHeaderInt(reader, kKind, value, false) || !IsKnownKind(value))
        return false;
    kind = value;
    return true;
}

bool wxImpoController::IsTemplateFile(const wxString& path, const wxString& /*unused*/)
{
    // Only the header is looked at, and a file that cannot be read simply counts as no template,
    // without a message.
    JobFile reader(path, false);
    int kind = -1;
    return !reader.HasFailed() && ReadHeaderKind(reader, kind) && IsTemplateKind(kind);
}

bool wxImpoController::LoadJobFile(const wxString& path, const wxString& name, bool interactive, bool& updated)
{
    DiscardCheckResults();
    JobFile reader(path, false);
    if (reader.HasFailed()) {
        ShowReadError(reader);
        return false;
    }
    if (!CheckFileVersion(reader))
        return false;
    int kind = -1;
    if (!ReadHeaderKind(reader, kind)) {
        ShowReadError(reader);
        return false;
    }
    // The template loader opens the path again with a reader of its own, so nothing read here
    // carries over.
    if (IsTemplateKind(kind))
        return LoadTemplateFile(path, name, false, false, interactive, updated) && CheckModeAfterLoad();

    {
        // The freeze ends with this block, after the mode question, so the canvas is not redrawn
        // from a half-loaded job.
        CanvasFreeze freeze(m_canvas);
        std::vector<int> fileKeys;
        std::vector<int> jobKeys;
        if (!LoadImpositions(reader, false, true, fileKeys, jobKeys, interactive, updated)
            || !LoadSources(reader, true, true, fileKeys, jobKeys, interactive, updated) || !CheckModeAfterLoad())
            return false;
    }
    AddToFileHistory(path, true);
    // Path and name change only once everything has loaded, so a failed load leaves the job under
    // its former ones.
    m_jobPath = path;
    m_jobName = name;
    return true;
}

// With intoCurrent the file's first imposition replaces the content of the current one; otherwise
// the whole list is replaced. addImpo first creates a new imposition and makes it current, so that
// together with intoCurrent the template fills the new one.
bool wxImpoController::LoadTemplateFile(const wxString& path, const wxString& name, bool intoCurrent, bool addImpo,
                                        bool interactive, bool& updated)
{
    DiscardCheckResults();
    JobFile reader(path, false);
    // A template that cannot be read is told about as a job is: which file, and why.
    if (reader.HasFailed()) {
        ShowReadError(reader);
        return false;
    }
    if (!CheckFileVersion(reader))
        return false;
    int kind = -1;
    if (!ReadHeaderKind(reader, kind)) {
        ShowReadError(reader);
        return false;
    }
    // Tested before intoCurrent is forced on below, so it refuses only what the caller asked for:
    // several impositions cannot go into one.
    if (HasSeveralImpos(kind) && intoCurrent) {
        AskUserMessage(m_dialogParent, kNeverRememberedMessage, false, kAnswerOk,
                       LangText("MSG/ERRMOREIMPO"), "MSG/ERROR");
        return false;
    }
    if (kind == kTemplateOne)
        intoCurrent = true;
    // Set before the job is touched, so it is also true when a later step fails.
    updated = true;
    ImpoList& impositions = m_job->GetImpositions();
    if (addImpo) {
        const int key = impositions.AddImpo(-1);
        if (key < 0) {
            ShowReadError(reader);
            return false;
        }
        // The new imposition gets its pages before it becomes the current one.
        if (!AssignRemainingPages(key))
            return false;
        impositions.SetCurrentImpo(key, false);
    }
    std::vector<int> fileKeys;
    std::vector<int> jobKeys;
    if (!LoadImpositions(reader, intoCurrent, true, fileKeys, jobKeys, interactive, updated))
        return false;
    if (!intoCurrent) {
        // A job made from a template has no file yet, so its path is emptied. The name is numbered
        // from 1 without a look at other names: "Book.trv" becomes "Book_1.trv".
        m_jobPath.clear();
        m_jobName = MakeImpoName(name, nullptr, 1) + ".trv";
    }
    AddToFileHistory(path, false);
    return true;
}

// Reads the index-th imposition of the file into target. On failure the reader is left inside the
// imposition's group and target may be half filled, so the caller has to give up the whole load.
bool wxImpoController::ReadImpoInto(JobFile& reader, Impo& target, int index, LengthUnit fileUnit,
                                    LengthUnit fileWidthUnit, std::vector<int>& fileKeys, wxString& name)
{
    std::int32_t fileKey = -1;
    if (!reader.FindIntValue(index, kImpoGroup, false) || !reader.ReadIntChecked(fileKey, Impo::kKeyKey, true)
        || !reader.ReadStringChecked(name, Impo::kNameKey, true))
        return false;
    // Appended in reading order, matching the key the caller has just put into jobKeys at the same
    // position.
    fileKeys.push_back(fileKey);
    if (!target.Load(reader, fileUnit, fileWidthUnit))
        return false;
    reader.LeaveGroup();
    // Load takes the lengths in the file's unit; only after that can they be converted to the
    // job's.
    target.ConvertUnits(fileUnit, m_job->GetLengthUnit());
    target.SetMarksWidthUnit(m_job->GetWidthUnit());
    return true;
}

// Fills existing impositions in place, adds those that are lacking and removes those left over.
// With two in the job and four in the file, 0 and 1 are filled and 2 and 3 added; with three in
// the job and one in the file, the last two are removed. With intoCurrent just the file's first
// imposition is read, and the job-wide settings in the header are left alone.
bool wxImpoController::LoadImpositions(JobFile& reader, bool intoCurrent, bool takeNames, std::vector<int>& fileKeys,
                                       std::vector<int>& jobKeys, bool interactive, bool& updated)
{
    DiscardCheckResults();
    std::int32_t count = 0;
    if (!ReadHeaderInt(reader, kImpoCount, count, false) || count < 1) {
        ShowReadError(reader);
        return false;
    }
    ImpoList& impositions = m_job->GetImpositions();
    bool hasBleed = false;
    double bleed = 0;
    if (!intoCurrent) {
        std::int32_t autoFillCheck = 0;
        if (!ReadHeaderInt(reader, kAutoFillCheck, autoFillCheck, false)) {
            ShowReadError(reader);
            return false;
        }
        m_job->SetAutoFillCheck(autoFillCheck != 0, true);
        std::int32_t restrict = 0;
        // An optional entry. The bleed limit is looked for only when this one is there, and it is
        // kept aside until the file's unit is known.
        if (ReadHeaderInt(reader, kRestrict, restrict, true)) {
            impositions.SetRestrict(restrict != 0);
            hasBleed = ReadOptionalHeaderDouble(reader, kDefaultBleed, bleed);
        }
    }
    std::int32_t fileUnit = 0;
    std::int32_t fileWidthUnit = 0;
    if (!ReadHeaderInt(reader, kLengthUnit, fileUnit, false) || !ReadHeaderInt(reader, kWidthUnit, fileWidthUnit, false)) {
        ShowReadError(reader);
        return false;
    }
    // The limit is written in the file's unit, like every other length.
    if (hasBleed) {
        // The value is checked in the file's unit, before conversion, because the check is told
        // which unit it gets.
        if (!ImpoList::IsSensibleMaxBleed(bleed, fileUnit)) {
            ShowReadError(reader);
            return false;
        }
        impositions.SetMaxBleed(ConvertLengthValue(bleed, fileUnit, m_job->GetLengthUnit()));
    }

    // Stays in force to the end of the method, through every early return, and so covers the
    // removals and the strip file questions too.
    SwitchGuard switchGuard(*this);
    impositions.LoadStripFiles(reader, !intoCurrent);
    // The impositions there are, in list order, are filled first; each one more is added as a
    // copy of the one read before it.
    std::vector<Impo*> targets;
    if (intoCurrent) {
        if (Impo* current = impositions.GetCurrentImpo())
            targets.push_back(current);
    } else {
        targets = impositions.GetInOrder();
    }
    if (targets.empty()) {
        ShowReadError(reader);
        return false;
    }
    // Any further impositions in the file are ignored when only the current one is to be filled.
    const int readCount = intoCurrent ? 1 : count;
    std::vector<int> addedKeys;
    int nextOrder = impositions.GetLargestOrder() + 1;
    for (int i = 0; i < readCount; ++i) {
        // True once the existing impositions are used up. Each pass adds at most one target, so i
        // never gets beyond the size of the list.
        if (static_cast<std::size_t>(i) == targets.size()) {
            const int key = impositions.AddUnnamedImpo(nextOrder++);
            if (key < 0) {
                ShowReadError(reader);
                return false;
            }
            addedKeys.push_back(key);
            // Made current so that the next one added is a copy of this one, by then filled from
            // the file.
            impositions.SetCurrentImpo(key, false);
            targets.push_back(impositions.FindImpo(key));
        }
        Impo& target = *targets[static_cast<std::size_t>(i)];
        wxString name;
        // Taken from the job, not the file: the imposition keeps its own key, and the pair of
        // lists links it to the file's key.
        jobKeys.push_back(target.GetKey());
        if (!ReadImpoInto(reader, target, i, fileUnit, fileWidthUnit, fileKeys, name)) {
            ShowReadError(reader);
            return false;
        }
        if (takeNames) {
            // Here the other impositions stay, so the name must differ from theirs. In a full load
            // the file's names are taken as they are.
            if (intoCurrent)
                name = MakeImpoName(name, &target, 0);
            target.SetName(name);
        }
        target.SetZoomToFit(true);
    }
    // Waits until all impositions are read, so that the pages are assigned for the added ones
    // together.
    if (!addedKeys.empty()) {
        DiscardCheckResults();
        if (!AssignRemainingPages(addedKeys))
            return false;
    }
    for (std::size_t extra = static_cast<std::size_t>(readCount); extra < targets.size(); ++extra) {
        const int key = targets[extra]->GetKey();
        impositions.RemoveImpo(key);
        // The pages must not go on carrying the key of an imposition that is gone.
        m_job->GetSources().RemoveUsageKey(key);
    }
    const int result = impositions.VerifyStripFiles(interactive, true, false);
    if (result == ImpoList::kUpdated)
        updated = true;
    return result != ImpoList::kCancelled;
}

// Drops a trailing ".trv" and adds a number where one is needed. With excluded given, the first
// free name from start upwards is used: if "A" and "A_1" are taken, start 0 gives "A_2". Without
// it no names are compared, and start alone decides.
wxString wxImpoController::MakeImpoName(const wxString& name, const Impo* excluded, int start) const
{
    wxString base = name;
    if (base.EndsWith(".trv"))
        base.RemoveLast(4);
    int n = start;
    if (excluded) {
        const ImpoList& impositions = m_job->GetImpositions();
        auto taken = [&](const wxString& candidate) {
            for (const Impo* impo = impositions.GetFirstImpo(); impo; impo = impositions.GetNextImpo(impo->GetKey())) {
                if (impo != excluded && impo->GetName() == candidate)
                    return true;
            }
            return false;
        };
        // Number 0 stands for the bare name, which is why it is tried without a suffix. The target
        // itself is skipped, so it can keep the name it already has.
        while (taken(n == 0 ? base : base + wxString::Format("_%i", n)))
            ++n;
    }
    if (n != 0)
        base += wxString::Format("_%i", n);
    return base;
}

// The groups are read and verified in a separate PageSources, and the job's own pages change only
// after that. A damaged group or a cancelled question therefore leaves them as they were.
// replaceGroups removes groups the file does not list, and clearGroups empties the listed ones
// first; with neither, the file's pages are merged in.
bool wxImpoController::LoadSources(JobFile& reader, bool clearGroups, bool replaceGroups,
                                   const std::vector<int>& fileKeys, const std::vector<int>& jobKeys,
                                   bool interactive, bool& updated)
{
    DiscardCheckResults();
    std::vector<int> ids;
    if (!ReadGroupIds(reader, ids)) {
        ShowReadError(reader);
        return false;
    }
    PageSources& sources = m_job->GetSources();
    PageSources loaded(sources.GetOwner());
    loaded.GetRegistry().Load(reader, SourceFileRegistry::kSourceFilesKey, true);
    for (int id : ids) {
        loaded.CreateGroup(id);
        if (!loaded.GetGroup(id).Load(reader, id, !replaceGroups, fileKeys, jobKeys, m_job->GetLengthUnit())) {
            ShowReadError(reader);
            return false;
        }
    }

    wxArrayString folders;
    CollectFolders(folders, kSourceFolderMask);
    const int result = loaded.VerifySources(m_job->GetLengthUnit(), interactive, true, folders, false,
                                            m_job->GetJobMode());
    // The result is a set of flags, so an update can be reported together with a cancel or with
    // ignored files.
    if (result & ImpoList::kUpdated)
        updated = true;
    if (result & ImpoList::kCancelled)
        return false;
    if (result & ImpoList::kIgnored)
        sources.SetNeedsUpdate(true);

    if (replaceGroups) {
        // Runs backwards because removing a group shifts the positions of those behind it.
        for (int i = sources.GetGroupCount() - 1; i >= 0; --i) {
            const int id = sources.GetGroupIdAt(i);
            if (std::find(ids.begin(), ids.end(), id) == ids.end())
                sources.RemoveGroup(id);
        }
    }
    sources.GetRegistry().MergeFrom(loaded.GetRegistry());
    for (int id : ids) {
        sources.CreateGroup(id);
        PageGroup& group = sources.GetGroup(id);
        if (clearGroups)
            group.Clear();
        const PageGroup& from = loaded.GetGroup(id);
        // Room for them all at once: a group of many pages is otherwise copied at every growth.
        group.ReservePages(from.GetCount());
        // In a merge, a page the group already has, by file name and page number, is left out:
        // with page 3 of a file present, pages 3 and 4 add only page 4. The test sees the pages
        // just inserted, so one listed twice is also taken once.
        const bool skipKnown = !clearGroups && !replaceGroups;
        for (int i = 0; i < from.GetCount(); ++i) {
            const SourcePage& page = from.GetPage(i);
            if (skipKnown && group.ContainsFilePage(page.GetFileName(), page.GetPageNumber()))
                continue;
            group.InsertPage(page, -1);
        }
    }
    sources.PurgeRegistry();
    return true;
}

bool wxImpoController::LoadPagesFromFile(const wxString& path, bool clearGroup, bool newGroup, bool interactive,
                                         int& groupId, bool& updated)
{
    static_cast<void>(interactive);
    DiscardCheckResults();
    const wxString folder = FolderOf(path);
    // Remembered before the file is read, so the folder is kept even when loading fails.
    if (!folder.empty())
        m_lastPdfFolder = folder;
    PageSources& sources = m_job->GetSources();
    groupId = sources.GetCurrentGroupId();
    // The refusal has already shown its message, so nothing more is said here.
    if (newGroup && RefusePageGroupGrowth())
        return false;
    if (newGroup) {
        groupId = sources.AddGroup();
        if (groupId >= 0)
            sources.SetCurrentGroupId(groupId);
    }
    // Without a group of its own the pages would land in the shared empty default group.
    bool valid = groupId >= 0 && sources.HasGroup(groupId);
    // Must exist before the load starts, so that it notices an error the host reports meanwhile
    // and the general message below does not follow as a second one.
    const HostErrorWatch hostErrors;
    if (valid) {
        // The group is emptied before the PDF is read, so on failure its old pages come back only
        // from the caller's copy.
        if (clearGroup)
            sources.ClearGroup(groupId);
        std::vector<int> keys{GetCurrentUsageKey()};
        sources.LoadPdf(path, groupId, &keys, m_job->GetLengthUnit());
        sources.PurgeRegistry();
        valid = sources.AreSourcesValid();
    }
    if (!valid) {
        if (!hostErrors.HostReported())
            AskUserMessage(m_dialogParent, kNeverRememberedMessage, false, kAnswerOk,
                           LangText("MSG/READERRORPDF"), "MSG/ERROR");
        return false;
    }
    updated = true;
    DiscardCheckResults();
    // The layouts were made from the pages as they were before, so each imposition has to be laid
    // out again.
    m_job->GetImpositions().InvalidateLayouts();
    return true;
}

// Asks only when the loaded job does not allow its own mode. Yes switches to the full mode, no
// sets the same mode again, and cancel makes the load fail.
bool wxImpoController::CheckModeAfterLoad()
{
    const int mode = m_job->GetJobMode();
    if (m_job->CanSetJobMode(mode))
        return true;
    const int answer = AskUserMessage(m_dialogParent, kNeverRememberedMessage, false,
                                      kAnswerYes | kAnswerNo | kAnswerCancel, LangText("MSG/ERRMODE"),
                                      "MSG/QUERY");
    if (answer == kAnswerCancel)
        return false;
    if (answer == kAnswerYes)
        SetJobMode(JobMode::kFull, false);
    else if (answer == kAnswerNo)
        SetJobMode(mode, false);
    return true;
}
