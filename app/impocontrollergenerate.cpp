// Source verification and generation: the sources are checked on a copy of the job, which
// replaces the job only when it had to change; the output documents are posted to the host.
#include <algorithm>
#include <vector>

#include "app/controllerframe.h"
#include "app/editscope.h"
#include "app/formcounter.h"
#include "app/impocontroller.h"
#include "app/outputrangecheck.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "engine/sheetreach.h"
#include "foundation/langtext.h"
#include "foundation/numbertext.h"
#include "foundation/userquery.h"
#include "model/hostlink.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagesources.h"

namespace {

// The job's folder, the last PDF folder and the samples.
constexpr int kVerifyFolders = 0x43;

// A grid of thousands of positions is named by its first few.
constexpr std::size_t kMostNamedPositions = 12;

bool IsGenerationChoice(int answer)
{
    return answer == wxImpoController::kOnlyCurrent || answer == wxImpoController::kSeparatePdfs
        || answer == wxImpoController::kOnePdf;
}

// The names the marks palette gives the kinds of marks, by their switches.
const char* MarkKindKey(int kind)
{
    static const struct {
        int kind;
        const char* key;
    } kKeys[] = {
        {ControlId::kTrimMarks, "MARKSDET/TRIM"},
        {ControlId::kBleedMarks, "MARKSDET/BLEED"},
        {ControlId::kRegistrationMarks, "MARKSDET/REGIS"},
        {ControlId::kCentreMarks, "MARKSDET/CENTRE"},
        {ControlId::kInnerMarks, "MARKSDET/IN"},
        {ControlId::kColourBar, "MARKSDET/COLORBAR"},
        {ControlId::kGreyBar, "MARKSDET/GRAY"},
        {ControlId::kStrip, "MARKSDET/STRIP"},
        {ControlId::kInfoLine, "MARKSDET/INFO"},
        {ControlId::kCentreLines, "MARKSDET/CENTRELINE"},
    };
    for (const auto& entry : kKeys) {
        if (entry.kind == kind)
            return entry.key;
    }
    return "";
}

wxString TitleOf(const Impo& impo)
{
    wxString title;
    impo.GetTitle(title);
    return title;
}

wxString PositionList(const std::vector<int>& positions)
{
    wxString list;
    for (std::size_t i = 0; i < positions.size() && i <= kMostNamedPositions; ++i)
        list += (i ? ", " : "") + (i == kMostNamedPositions ? wxString("...") : wxString::Format("%d", positions[i]));
    return list;
}

} // namespace

wxString wxImpoController::OutputName(const wxString& name)
{
    return name.Right(4).Upper() == ".PDF" ? name : name + ".pdf";
}

// The copy is detached: whatever the verification changes notifies nobody until it is adopted.
int wxImpoController::VerifyOnCopy(bool force, std::unique_ptr<ImpoJob>& copy)
{
    copy = m_job->Clone();
    copy->SetDetached(true);
    wxArrayString folders;
    CollectFolders(folders, kVerifyFolders);
    int result = copy->GetSources().VerifySources(m_job->GetLengthUnit(), true, false, folders, force,
                                                  m_job->GetJobMode());
    if (!(result & kSourcesFailed))
        result |= copy->GetImpositions().VerifyStripFiles(true, false, force);
    return result;
}

void wxImpoController::AdoptVerifiedJob(std::unique_ptr<ImpoJob> copy)
{
    EditScope edit(*this, "UNDO/PAGEUPDATE");
    copy->SetDetached(false);
    m_job = std::move(copy);
    DiscardCheckResults();
    if (Impo* current = GetCurrentImpo())
        current->SetLayoutValid(false);
}

void wxImpoController::ShowInfo(const char* messageKey, const char* titleKey) const
{
    AskUserMessage(m_dialogParent, kNeverRememberedMessage, false, kAnswerOk, LangText(messageKey), titleKey);
}

bool wxImpoController::VerifySources(bool interactive)
{
    std::unique_ptr<ImpoJob> copy;
    const int result = VerifyOnCopy(true, copy);
    if (result & (kSourcesFailed | kSourcesOutdated)) {
        if (interactive)
            ShowInfo("MSG/VERIFYNEEDUPDATE", "MSG/WARNING");
        return false;
    }
    if (result & kSourcesUpdated) {
        AdoptVerifiedJob(std::move(copy));
        if (interactive)
            ShowInfo("MSG/VERIFYUPDATED", "MSG/VERIFYINFO");
        return true;
    }
    if (interactive)
        ShowInfo("MSG/VERIFYNONEEDUPDATE", "MSG/VERIFYINFO");
    return true;
}

bool wxImpoController::Generate()
{
    std::unique_ptr<ImpoJob> copy;
    const int result = VerifyOnCopy(false, copy);
    if (result & (kSourcesFailed | kSourcesOutdated)) {
        ShowInfo("MSG/NEEDUPDATE", "MSG/ERROR");
        return false;
    }
    // The user looks at the updated job before generating it.
    if (result & kSourcesUpdated) {
        AdoptVerifiedJob(std::move(copy));
        ShowInfo("MSG/VERIFYIMPO", "MSG/WARNING");
        return true;
    }
    copy.reset();
    const int choice = AskGenerationChoice();
    // Whatever is not one of the three choices (a closed or refused box) generates nothing.
    if (IsGenerationChoice(choice) && FitsOutput(choice) && ConfirmPagesOffSheet(choice) &&
        ConfirmMarksBeyondSheet(choice))
        PostOutputDocuments(choice);
    return true;
}

int wxImpoController::AskGenerationChoice() const
{
    if (m_job->GetImpositions().GetCount() < 2)
        return kOnlyCurrent;
    UserQuery query;
    query.parent = m_dialogParent;
    query.messageNumber = kGenerationQuestion;
    query.showDontAskAgain = true;
    query.buttons = 0;
    for (const char* key : {"MSG/ONLYACTUAL", "MSG/SEPARATEPDF", "MSG/ONEPDF", "CANCEL"})
        query.extraButtons.Add(LangText(key));
    query.excludedAnswer = kCancelGeneration;
    query.message = LangText("MSG/MOREIMPO");
    query.title = LangText("MSG/QUERY");
    return AskUser(query);
}

// A sheet longer than a PDF page can be, or a page, box or mark further from its sheet's corner
// than the host's fixed-point lengths reach, would be written clamped or wrapped round: nothing
// is generated, and the user is told the imposition and the length. False then.
bool wxImpoController::FitsOutput(int choice) const
{
    const OutputRangeCheck::Finding found =
        OutputRangeCheck::Check(ImpositionsToGenerate(choice), m_job->GetLengthUnit());
    if (found.fault == OutputRangeCheck::Fault::kNone)
        return true;
    const bool sheet = found.fault == OutputRangeCheck::Fault::kSheetTooLong;
    const wxString text = LangText("MSG/BEYONDPDF1") + (found.impo ? TitleOf(*found.impo) : wxString())
        + LangText(sheet ? "MSG/SHEETBEYONDPDF2" : "MSG/BEYONDPDF2") + FormatDecimal(found.points, 2) + " pt"
        + LangText(sheet ? "MSG/SHEETBEYONDPDF3" : "MSG/BEYONDPDF3");
    AskUserMessage(m_dialogParent, kNeverRememberedMessage, false, kAnswerOk, text, "MSG/ERROR");
    return false;
}

// Marks that are on but fall beyond the sheet's edge would silently be missing from the PDF:
// the user is told which and may cancel. False when cancelled.
bool wxImpoController::ConfirmMarksBeyondSheet(int choice)
{
    std::vector<int> kinds;
    for (Impo* impo : ImpositionsToGenerate(choice)) {
        for (const int kind : impo->GetMarksBeyondSheet()) {
            if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
                kinds.push_back(kind);
        }
    }
    if (kinds.empty())
        return true;
    wxString text = LangText("MSG/MARKSOFFSHEET1");
    for (const int kind : kinds)
        text += "\n" + LangText(MarkKindKey(kind));
    text += LangText("MSG/MARKSOFFSHEET2");
    return AskUserMessage(m_dialogParent, kNeverRememberedMessage, false, kAnswerOk | kAnswerCancel, text,
                          "MSG/WARNING") == kAnswerOk;
}

// Pages mostly beyond a sheet of fixed size (a scale too large for it) would be cut to the
// sheet without a word: the user is told which positions and may cancel. False when cancelled.
bool wxImpoController::ConfirmPagesOffSheet(int choice)
{
    wxString lines;
    for (Impo* impo : ImpositionsToGenerate(choice)) {
        const std::vector<int> off = PositionsOffSheet(*impo);
        if (off.empty())
            continue;
        wxString line = LangText("MSG/PAGESOFFSHEET2");
        line.Replace("%list", PositionList(off));
        line.Replace("%name", TitleOf(*impo));
        lines += "\n" + line;
    }
    if (lines.empty())
        return true;
    const wxString text = LangText("MSG/PAGESOFFSHEET1") + lines + LangText("MSG/MARKSOFFSHEET2");
    return AskUserMessage(m_dialogParent, kNeverRememberedMessage, false, kAnswerOk | kAnswerCancel, text,
                          "MSG/WARNING") == kAnswerOk;
}

std::vector<Impo*> wxImpoController::ImpositionsToGenerate(int choice) const
{
    const ImpoList& list = m_job->GetImpositions();
    std::vector<Impo*> impositions;
    for (Impo* impo = choice == kOnlyCurrent ? list.GetCurrentImpo() : list.GetFirstImpo(); impo;
         impo = choice == kOnlyCurrent ? nullptr : list.GetNextImpo(impo->GetKey()))
        impositions.push_back(impo);
    return impositions;
}

// One document for the current imposition, one per imposition, or one for all of them. A run
// the user cancels posts nothing more: the host abandons the document under way.
void wxImpoController::PostOutputDocuments(int choice)
{
    const std::vector<Impo*> impositions = ImpositionsToGenerate(choice);
    if (impositions.empty())
        return;
    HostLink& host = HostLink::Get();
    if (m_frame)
        m_frame->ResetGenerationState();
    host.AnnounceForms(FormCounter::Count(impositions));
    bool generated = false;
    if (choice != kSeparatePdfs)
        host.RequestBeginGeneration();
    for (std::size_t i = 0; i < impositions.size() && !host.IsGenerationCancelled(); ++i) {
        Impo& impo = *impositions[i];
        if (choice == kSeparatePdfs)
            host.RequestBeginGeneration();
        const wxString name = OutputName(choice == kOnePdf ? MakeDefaultName(true, true) : TitleOf(impo));
        generated = impo.Generate(host) || generated;
        if (i + 1 == impositions.size() || choice != kOnePdf)
            host.RequestFinishOutput(name);
    }
    if (m_closeAfterGenerate && generated && m_frame && !host.IsGenerationCancelled())
        m_frame->PrepareCloseAfterExport();
    host.RequestEndGeneration();
}
