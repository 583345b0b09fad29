#include "host/hostevents.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/progdlg.h>
#include <wx/thread.h>

#include "foundation/langtext.h"
#include "host/deferredcommands.h"
#include "host/dialogfactory.h"
#include "host/fontchoice.h"
#include "host/fontfamily.h"
#include "host/generationstate.h"
#include "host/requestwrappers.h"
#include "host/hostbridge.h"
#include "foundation/userquery.h"
#include "host/mainframefactory.h"
#include "host/previewcache.h"
#include "host/threadevents.h"
#include "platform/win32/syncevent.h"
#include "widgets/modalending.h"
#include "widgets/msgdialog.h"
#include "widgets/paletteframe.h"

namespace {

constexpr int kProgressMaximum = 999;
constexpr int kAnswerToHost = kAnswerFirstExtra;
// Names beyond these stand as "..." in the result box, which must stay on the screen.
constexpr std::size_t kMostNamedFiles = 8;

struct GuiSideState {
    wxString hostDocumentPath;
    HostBridge::HostWindowHandle primaryHostWindow = 0;
    HostBridge::HostWindowHandle secondaryHostWindow = 0;
    HostBridge::HostWindowRaiser raiser = nullptr;
    HostBridge::SavedFileShower shower = nullptr;
    // The files the host saved the output into, in order, since the generation began.
    std::vector<wxString> savedOutputs;
    // The output documents the host's viewer took, saved or not.
    int outputsShown = 0;
    bool closeAfterExportRemembered = false;
    int errorCount = 0;
    int hostErrors = 0;
    int formsPlaced = 0;
    bool closeRequested = false;
    bool errorShowing = false;
    bool previewRenderingSuspended = false;
};

struct UnloadAcknowledgement {
    std::mutex mutex;
    SyncEvent* event = nullptr;
};

GuiSideState& GuiSide()
{
    static GuiSideState state;
    return state;
}

UnloadAcknowledgement& Acknowledgement()
{
    static UnloadAcknowledgement acknowledgement;
    return acknowledgement;
}

bool PassesWhileStopped(int id)
{
    return id == kEventRequestDone || id == kEventToFront || id == kEventStopWork || id == kEventEndDialogs;
}

wxWindow* MainWindow()
{
    HostMainFrame* frame = HostBridge::GetMainFrame();
    return frame ? &frame->GetFrame() : nullptr;
}

void QueueIfJobUsesFile(const wxThreadEvent& event)
{
    if (!HostBridge::IsMainFrameUsable() || !HostBridge::GetMainFrame()->JobUsesFile(event.GetString()))
        return;
    HostBridge::QueueCommand(CommandItem(event.GetId(), event.GetString(), event.GetInt()));
    HostBridge::SetRefreshNeeded();
}

void BringMainWindowToFront()
{
    if (!HostBridge::IsMainFrameUsable())
        return;
    wxFrame* frame = &HostBridge::GetMainFrame()->GetFrame();
    if (frame->IsIconized())
        frame->Iconize(false);
    else
        frame->Raise();
}

// The host is ending. A box or dialog already open, or a generation under way, is cancelled
// and nothing shows any more: the user is not asked over a question already asked. With
// nothing open, a user's quit may still ask to save the job (at event 2014).
void EndDialogsForUnload()
{
    const bool anyOpen = InnermostModal() || HostBridge::HasProgressDialog();
    HostBridge::EndWaitDialog();
    HostBridge::DestroyProgressDialog();
    if (anyOpen || !HostBridge::UnloadMayAsk())
        EndModalWindowsForGood();
    HostBridge::Previews().Clear();
}

void StopWorkAndAcknowledge()
{
    // A box or dialog opened since the quit came is not asked over.
    if (InnermostModal())
        EndModalWindowsForGood();
    if (HostBridge::IsMainFrameUsable())
        HostBridge::GetMainFrame()->StopBackgroundWork();
    // From here on nothing may wait for an answer: the host is unloading the plug-in.
    EndModalWindowsForGood();
    std::lock_guard<std::mutex> lock(Acknowledgement().mutex);
    if (Acknowledgement().event)
        Acknowledgement().event->Set();
}

void BringHostToFront()
{
    const GuiSideState& state = GuiSide();
    const HostBridge::HostWindowHandle window =
        state.primaryHostWindow ? state.primaryHostWindow : state.secondaryHostWindow;
    if (window && state.raiser)
        state.raiser(window);
}

// "The PDF viewer could not be started", naming the file.
wxString NotShownText(const wxString& path)
{
    wxString text = LangText("MSG/NOPDFVIEWER");
    if (text.Replace("%s", path) == 0)
        text += "\n" + path;
    return text;
}

// Told while another box is open, the failure waits its turn as a host error does.
void TellNotShown(const wxString& path)
{
    if (HostBridge::GetBusyCount() > 0)
        HostBridge::QueueCommand(CommandItem(kCommandShowError, NotShownText(path), 0));
    else
        HostBridge::ShowError(NotShownText(path));
}

// The last file saved, shown by the desktop's viewer; without one, the host's window comes
// forward as on a host with windows of its own.
void ShowSavedOutput()
{
    const GuiSideState& state = GuiSide();
    if (state.savedOutputs.empty() || !state.shower) {
        BringHostToFront();
        return;
    }
    const wxString file = state.savedOutputs.back();
    if (!state.shower(file))
        TellNotShown(file);
}

// The files saved and their folder, under the result: names alone when they share one
// folder, whole paths when they do not.
wxString SavedFilesText(const std::vector<wxString>& files)
{
    if (files.empty())
        return wxString();
    const wxString folder = wxFileName(files.front()).GetPath();
    const bool oneFolder = std::all_of(files.begin(), files.end(),
                                       [&](const wxString& file) { return wxFileName(file).GetPath() == folder; });
    wxString text = "\n\n" + LangText(files.size() == 1 ? "MSG/EXPORTFILE" : "MSG/EXPORTFILES");
    text += files.size() == 1 ? " " : "\n";
    for (std::size_t i = 0; i < files.size() && i <= kMostNamedFiles; ++i) {
        if (i != 0)
            text += "\n";
        text += i == kMostNamedFiles ? wxString("...") : oneFolder ? wxFileName(files[i]).GetFullName() : files[i];
    }
    if (oneFolder)
        text += "\n" + LangText("MSG/EXPORTFOLDER") + " " + folder;
    return text;
}

void ShowCollectedErrors()
{
    HostBridge::ReleaseHeldCommands();
    HostBridge::SetErrorDisplay(true);
    for (CommandItem item = HostBridge::TakeReadyCommand(kCommandShowError); item.GetCode() != 0;
         item = HostBridge::TakeReadyCommand(kCommandShowError))
        HostBridge::ShowError(item.GetText());
    HostBridge::SetErrorDisplay(false);
}

// Every output failed (a full disk, a page that could not be finished): there is no PDF to
// show, and the result box says so after the errors.
void ShowNothingSaved()
{
    wxArrayString buttons;
    buttons.Add(LangText("MSG/CLOSETROVANE"));
    buttons.Add(LangText("MSG/CONTINUE"));
    wxMsgDialog dialog(MainWindow(), kNeverRememberedMessage, false, 0, LangText("MSG/EXPORTNOTHING"),
                       LangText("MSG/EXPORTTITLE"), buttons);
    // Enter goes on; closing the program is never what a failure's box does unasked.
    dialog.SetDefaultAnswer(kAnswerFirstExtra + 1);
    if (dialog.ShowModal() == kAnswerFirstExtra)
        GuiSide().closeRequested = true;
}

void ShowExportResult()
{
    GuiSideState& state = GuiSide();
    if (state.outputsShown == 0) {
        ShowNothingSaved();
        return;
    }
    wxArrayString buttons;
    buttons.Add(LangText("MSG/TOACROBAT"));
    buttons.Add(LangText("MSG/CLOSETROVANE"));
    buttons.Add(LangText("MSG/CONTINUE"));
    const wxString message = LangText(state.errorCount != 0 ? "MSG/EXPORTERROR" : "MSG/EXPORTOK") +
                             SavedFilesText(state.savedOutputs);
    wxMsgDialog dialog(MainWindow(), kExportResultQuestion, true, 0, message, LangText("MSG/EXPORTTITLE"),
                       buttons);
    dialog.SetExcludedAnswer(kExportCloseAnswer);
    const int answer = dialog.ShowModal();
    if (answer == kAnswerToHost) {
        ShowSavedOutput();
    } else if (answer == kExportCloseAnswer) {
        if (dialog.IsDontShowChecked())
            state.closeAfterExportRemembered = true;
        state.closeRequested = true;
    }
}

// The user is told that the generation stopped, and of the files saved before it stopped (a
// document finished before the Cancel, or one of several).
void ShowStopped()
{
    const std::vector<wxString>& saved = GuiSide().savedOutputs;
    const wxString message =
        saved.empty() ? LangText("MSG/GENERSTOP") : LangText("MSG/GENERSTOPSAVED") + SavedFilesText(saved);
    wxMsgDialog dialog(MainWindow(), kNeverRememberedMessage, false, kAnswerOk, message,
                       LangText("MSG/GENERSTOPTITLE"));
    dialog.ShowModal();
}

// The share of the run's forms the host has placed, out of 1000, never the whole. The
// host's own count runs ahead of its answers, which wait while the GUI thread posts.
int ProgressValue()
{
    const int placed = std::max(GuiSide().formsPlaced, HostBridge::GetFormsDone());
    const int expected = std::max(HostBridge::GetFormsExpected(), HostBridge::GetFormsAnnounced());
    return std::min(placed * 1000 / (expected + 1), kProgressMaximum);
}

// Shows where the generation stands, which draws the dialog and takes the user's Cancel or
// Escape; a cancel abandons the output.
void UpdateProgress(wxProgressDialog& dialog)
{
    wxString message;
    if (GuiSide().errorCount >= 1)
        message = LangText("MSG/GENERERROR") + wxString::Format("%i", GuiSide().errorCount);
    if (!dialog.Update(ProgressValue(), message))
        HostBridge::CancelGeneration();
}

void ShowNothingPlaced()
{
    wxMsgDialog dialog(MainWindow(), kNeverRememberedMessage, false, kAnswerOk, LangText("MSG/NOPDF"),
                       LangText("MSG/WARNING"));
    dialog.ShowModal();
}

// Step 5 of the font check: the user chooses among the system's fonts.
wxFont LetUserChooseFont(const wxArrayString& fonts, int pointSize, wxFontFamily family, wxFontStyle style,
                         wxFontWeight weight, const wxString& faceName)
{
    FontChoice* choice = FontChoice::Get();
    if (!choice || !HostBridge::EnterBusy())
        return wxFont();
    wxString chosenFace;
    int chosenSize = 0;
    const bool chosen = choice->Choose(fonts, faceName, pointSize, chosenFace, chosenSize);
    HostBridge::LeaveBusy();
    if (!chosen)
        return wxFont();
    // A size no font can have keeps the size that was asked for.
    if (chosenSize == 0)
        chosenSize = pointSize;
    return wxFont(chosenSize, family, style, weight, false, chosenFace);
}

} // namespace

namespace HostBridge {

void OnHostEvent(wxThreadEvent& event)
{
    const int id = event.GetId();
    if (IsStopped() && !PassesWhileStopped(id))
        return;
    GuiSideState& state = GuiSide();
    switch (id) {
    case kEventRequestDone:
        // A blocked wait is answered directly; this one ends a wait dialog.
        EndWaitDialog();
        break;
    case kEventHostDocument:
        state.hostDocumentPath = event.GetString();
        break;
    case kEventPageChanged:
    case kEventDocumentChanged:
    case kEventDocumentClosed:
    case kEventDocumentModified:
        QueueIfJobUsesFile(event);
        break;
    case kEventToFront:
        BringMainWindowToFront();
        break;
    case kEventStopWork:
        StopWorkAndAcknowledge();
        break;
    case kEventHostError:
        state.errorCount += 1;
        state.hostErrors += 1;
        QueueCommand(CommandItem(kCommandShowError, event.GetString(), 0));
        break;
    case kEventFormPlaced:
        OnGenerationStep();
        break;
    case kEventGenerationEnded:
        OnExportFinished();
        break;
    case kEventPreviewReady:
        Previews().Insert(event.GetInt(), event.GetExtraLong() != 0);
        break;
    case kEventPreviewStored:
        if (IsMainFrameUsable())
            GetMainFrame()->RefreshCanvas();
        break;
    case kEventChooseColours:
        QueueCommand(CommandItem(kEventChooseColours, event.GetString(), event.GetInt()));
        break;
    case kEventOutputShown:
        state.outputsShown += 1;
        if (!event.GetString().empty())
            state.savedOutputs.push_back(event.GetString());
        break;
    case kEventSavedFileNotShown:
        TellNotShown(event.GetString());
        break;
    case kEventEndDialogs:
        EndDialogsForUnload();
        break;
    default:
        break; // 2017 needs nothing
    }
}

wxString GetHostDocumentPath()
{
    return GuiSide().hostDocumentPath;
}

void SetHostWindows(HostWindowHandle primary, HostWindowHandle secondary)
{
    if (primary)
        GuiSide().primaryHostWindow = primary;
    else if (secondary)
        GuiSide().secondaryHostWindow = secondary;
}

void SetHostWindowRaiser(HostWindowRaiser raiser)
{
    GuiSide().raiser = raiser;
}

void SetSavedFileShower(SavedFileShower shower)
{
    GuiSide().shower = shower;
}

void SetCloseAfterExportRemembered(bool remembered)
{
    GuiSide().closeAfterExportRemembered = remembered;
}

bool IsCloseAfterExportRemembered()
{
    return GuiSide().closeAfterExportRemembered;
}

void ResetGenerationState()
{
    GuiSide().errorCount = 0;
    GuiSide().formsPlaced = 0;
    GuiSide().closeRequested = false;
    GuiSide().savedOutputs.clear();
    GuiSide().outputsShown = 0;
    ResetFormsExpected();
}

int GetGenerationErrorCount()
{
    return GuiSide().errorCount;
}

int GetHostErrorCount()
{
    return GuiSide().hostErrors;
}

int GetFormsPlaced()
{
    return GuiSide().formsPlaced;
}

bool PrepareCloseAfterExport()
{
    GuiSide().closeRequested = true;
    return !HasProgressDialog() && !GuiSide().errorShowing;
}

bool IsCloseRequested()
{
    return GuiSide().closeRequested;
}

void ClearCloseAfterExportRequest()
{
    GuiSide().closeRequested = false;
}

void CloseMainWindow()
{
    if (IsStopped() || GuiSide().errorShowing)
        return;
    if (wxWindow* frame = wxWindow::FindWindowById(HostMainFrame::kWindowId))
        frame->Close(false);
}

void ShowError(const wxString& text)
{
    wxMsgDialog dialog(MainWindow(), kNeverRememberedMessage, false, kAnswerOk, text, LangText("MSG/ERROR"));
    GuiSide().errorShowing = true;
    dialog.ShowModal();
    GuiSide().errorShowing = false;
}

bool IsErrorShowing()
{
    return GuiSide().errorShowing;
}

void ChooseColours()
{
    if (!TryLockColours())
        return;
    HostDialogFactory* factory = HostDialogFactory::Get();
    wxDialog* dialog = factory ? factory->CreateColoursDialog(MainWindow(), HostDialogFactory::kColoursDialogId,
                                                              LangText("COLORS/SELECT"))
                               : nullptr;
    UnlockColours();
    if (!dialog)
        return;
    // The dialog holds the modal-dialog lock while it is shown; a second one shows nothing.
    dialog->ShowModal();
    dialog->Destroy();
}

wxFont CreateCheckedFont(int pointSize, wxFontFamily family, wxFontStyle style, wxFontWeight weight,
                         const wxString& faceName)
{
    const wxArrayString& fonts = RequestFontList();
    if (fonts.Index(faceName, true) != wxNOT_FOUND)
        return wxFont(pointSize, family, style, weight, false, faceName);
    // The toolkit's default face is an alias on this system; the host lists the family behind it
    // and takes exact names only.
    const wxFont fallback(pointSize, family, style, weight);
    if (fallback.IsOk() && !fallback.GetFaceName().empty()) {
        const int listed = fonts.Index(ResolvedFontFamily(fallback.GetFaceName()), false);
        if (listed != wxNOT_FOUND)
            return wxFont(pointSize, family, style, weight, false, fonts[static_cast<size_t>(listed)]);
    }
    if (IsStopped())
        return wxFont();
    return LetUserChooseFont(fonts, pointSize, family, style, weight, faceName);
}

void SetPreviewRenderingSuspended(bool suspended)
{
    GuiSide().previewRenderingSuspended = suspended;
}

bool IsPreviewRenderingSuspended()
{
    return GuiSide().previewRenderingSuspended;
}

bool HasNewPreviews(int windowId)
{
    return Previews().HasNewPreviews(windowId);
}

void DiscardDocumentPreviews(const wxString& path)
{
    Previews().RemoveDocumentAll(path);
}

void OnGenerationStep()
{
    GuiSideState& state = GuiSide();
    state.formsPlaced += 1;
    wxProgressDialog* dialog = GetProgressDialog();
    if (!dialog || IsGenerationCancelled())
        return;
    // The host's later answers still wait behind this one: the last of them brings the dialog
    // up to date. A drawing for each kept the dialog of an 8,000-page run for seconds after
    // the host had saved the output.
    if (state.formsPlaced < GetFormsDone())
        return;
    UpdateProgress(*dialog);
}

void CancelGeneration()
{
    if (IsGenerationCancelled())
        return;
    // Set first: the host places nothing more, and stops writing the output, while the
    // abandon waits its turn.
    SetGenerationCancelled(true);
    AbortGeneration();
}

void FollowGeneration()
{
    wxProgressDialog* dialog = GetProgressDialog();
    if (!dialog || IsGenerationCancelled() || !wxThread::IsMain())
        return;
    UpdateProgress(*dialog);
    // The main window raised meanwhile (a box closing gives it the keyboard) lies over its
    // palettes until they are raised again, which waits for the main loop otherwise.
    wxPaletteFrame::KeepAboveMainWindowIfRestacked();
}

void OnExportFinished()
{
    GuiSideState& state = GuiSide();
    // "Close after generating" holds once a PDF was made: a run that made none (the output
    // folder full) leaves the window open, and the result box says so.
    if (state.outputsShown == 0)
        state.closeRequested = false;
    if (wxProgressDialog* dialog = GetProgressDialog()) {
        if (IsGenerationCancelled()) {
            // A stopped generation leaves the main window open, also when the end of the
            // abandon comes while the box says that it stopped.
            state.closeRequested = false;
            DestroyProgressDialog();
            if (!IsStopped()) {
                ShowStopped();
                RestoreFocusAfterProgress();
            }
            return;
        }
        dialog->Raise();
        DestroyProgressDialog();
        if (!IsStopped())
            ShowCollectedErrors();
        if (!state.closeRequested) {
            if (GetFormsExpected() != 0)
                ShowExportResult();
            else
                ShowNothingPlaced();
            RestoreFocusAfterProgress();
        }
    }
    if (state.closeRequested)
        CloseMainWindow();
}

void SetUnloadAcknowledgement(SyncEvent* event)
{
    std::lock_guard<std::mutex> lock(Acknowledgement().mutex);
    Acknowledgement().event = event;
}

} // namespace HostBridge
