#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <wx/accel.h>
#include <wx/dynarray.h>
#include <wx/event.h>
#include <wx/filehistory.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "app/popupedit.h"
#include "app/windowplacement.h"
#include "engine/controlids.h"
#include "foundation/lengthunit.h"
#include "foundation/userquery.h"
#include "model/checkcontrol.h"
#include "model/jobcontroller.h"
#include "model/pagegroup.h"
#include "model/undostep.h"
#include "widgets/dialogparentsource.h"
#include "widgets/palettecontroller.h"

class ControllerFrame;
class EditScope;
class FolderLock;
class DialogEventData;
class DRect;
class MarksSettings;
class FlagPairData;
class Impo;
class ViewTransform;
class ImpoJob;
class ImpoList;
class PageSources;
class SelectionChangedData;
class SheetCanvas;
class ValueChangedData;
class wxConfigBase;
class wxWindow;

using UndoStepArray = std::vector<std::unique_ptr<UndoStep>>;

// The application controller: owner of the current job, its undo steps and check results,
// the file histories, the stored window placements and every preference kept in the
// settings. One per main window, which pushes it onto its handler chain: the events the
// controller sends to itself travel on to the main window.
class wxImpoController : public wxEvtHandler,
                         public JobController,
                         public PaletteController,
                         public DialogParentSource {
public:
    // The View/Preview option and the navigation bar's sheet buttons.
    static constexpr int kPreviewsId = 3794;
    static constexpr int kVeryFirstSheetId = 4114;
    static constexpr int kFirstSheetId = 4115;
    static constexpr int kPreviousSheetId = 4116;
    static constexpr int kNextSheetId = 4117;
    static constexpr int kLastSheetId = 4118;
    static constexpr int kVeryLastSheetId = 4119;

    // The frame may be null (tests without windows); it must outlive the controller. The job
    // check runs under a check control of its own that tells the application object, unless
    // one is given.
    wxImpoController(const wxString& programFolder, wxWindow* dialogParent, ControllerFrame* frame = nullptr,
                     std::unique_ptr<CheckControl> checkControl = nullptr);
    ~wxImpoController() override;
    wxImpoController(const wxImpoController&) = delete;
    wxImpoController& operator=(const wxImpoController&) = delete;

    // ---- Settings, folders and small accessors ----
    void SaveConfig();
    wxString GetDataFolder() const { return m_dataFolder; }
    wxString GetProgramPath() const { return m_programFolder; }
    // "Last.trv" in the data folder; empty without a data folder, so that the last job is
    // never read from or written to whatever the working folder happens to be.
    wxString GetLastJobPath() const;
    wxString GetLanguage() const { return m_language; }
    void SetLanguage(const wxString& code) { m_language = code; }
    bool GetToolTips() const { return m_toolTips; }
    void SetToolTips(bool on);
    bool GetToolBarTips() const { return m_toolBarTips; }
    void SetToolBarTips(bool on);
    wxWindow* GetParentWindow() const override { return m_dialogParent; }
    void AttachCanvas(SheetCanvas* canvas);
    SheetCanvas* GetCanvas() const { return m_canvas; }
    void SetPreviewOn(bool on) { m_previewsOn = on; }
    bool IsPreviewOn() const override { return m_previewsOn; }
    void SetRulersShown(bool shown) { m_rulersShown = shown; }
    // Repaints the rulers while they are shown: after a scroll, a resize or a change of the view.
    void RefreshRulers();
    bool AreRulersShown() const override { return m_rulersShown; }
    ImpoJob& GetJob() { return *m_job; }
    Impo* GetCurrentImpo() const;
    int GetCurrentUsageKey() const;
    PageSources& GetPageSources();
    ImpoList& GetImpoList();
    // The current imposition's view; the job always has a current imposition while windows
    // show it.
    ViewTransform& GetViewTransform();
    // After the pointer has left the canvas.
    void ClearCanvasHover();
    bool JobUsesFile(const wxString& path) const;
    // The fonts the host lists for the marks text: the host is asked once.
    wxArrayString GetSystemFonts() const;
    void SetWindowPlacement(const wxString& name, const wxRect& rect, int first, int second, int third) override;
    bool GetWindowPlacement(const wxString& name, wxRect& rect, int& first, int& second, int& third) const override;
    static wxString FormatPlacement(const WindowPlacement& placement);
    // False when the text does not hold at least six numbers.
    static bool ParsePlacement(const wxString& text, WindowPlacement& placement);
    void PrepareStartJob();
    bool IsInitialLayout() const override { return m_initialLayout; }
    void EndInitialLayout() { m_initialLayout = false; }

    // Names and folders of the job.
    wxString GetJobName() const { return m_jobName; }
    wxString GetJobPath() const { return m_jobPath; }
    wxString MakeDefaultName(bool plain, bool stripExtension) const override;
    wxString GetFolder(int type) const;
    void CollectFolders(wxArrayString& folders, int mask) const override;

    // ---- Undo and redo ----
    // Inside an edit the step is the edit's, unless the edit names its own.
    void PushUndo(const wxString& name, bool saved) override;
    void Undo();
    void Redo();
    void ClearUndo();
    bool GetUndoName(wxString& name) const;
    bool GetRedoName(wxString& name) const;
    bool IsSaved() const { return m_savedFlag; }
    int GetUndoLevels() const { return m_undoLevels; }
    void SetUndoLevels(int levels) { m_undoLevels = levels; }
    int GetUndoCount() const { return static_cast<int>(m_undoSteps.size()); }
    int GetUndoIndex() const { return m_undoIndex; }

    // ---- Change notification ----
    // Inside an edit the notice joins the edit's (see EditScope).
    void Changed(bool recalculate, bool refreshPalettes, int hint) override;
    // The layouts an edit makes stale: none (a selection), the current imposition's, or
    // every imposition's (the page sources they share).
    enum class StaleLayouts { kNone, kCurrent, kAll };

    // ---- Pages dropped ----
    // The selected pages of the source group go to a slot of the target group (see
    // MoveSelectedPages); false, with nothing changed, when nothing could move.
    bool MovePagesToSlot(int targetGroupId, int slot, int pageIndex, int sourceGroupId);
    // A page from a pages list dropped on a side of a position of the current imposition.
    void DropPageOnPosition(int groupId, int pageIndex, int targetIndex, bool side);
    // A position's side dragged onto another side: the two trade their pages.
    void SwapPositionSides(int pressedIndex, bool pressedSide, int targetIndex, bool targetSide);
    // A drop that changes nothing: the highlighted side is cleared.
    void EndDropUnchanged();

    // ---- The pages of a page group, as its pages list edits them ----
    // Each is one edit; one that changes nothing records no step.
    void MarkPages(int groupId, PageGroup::Marking how);
    void TogglePageInclusion(int groupId, int index);
    void DeleteSelectedPages(int groupId);
    // Before the group's marked page, or at its end.
    void InsertBlankPage(int groupId);
    // Rotation in quarter turns.
    void RotateSelectedPages(int groupId, int rotation);
    void SetSelectedPagesRepeat(int groupId, int count);
    void SetSelectedPagesScale(int groupId, double percent);
    void SetSelectedPagesScaleMode(int groupId, int mode);
    // A locked group's sides come one at a time: only the final one records the step.
    void SetSelectedPagesBleed(int groupId, int side, double value, bool final);
    void SetSelectedPagesTrim(int groupId, int side, double offset, bool final);
    // A group with the lowest free id, whose window openWindow opens inside the edit, so
    // that the window follows the change too. Its id; -1, with nothing changed, when every
    // id is taken.
    int NewPageGroup(const std::function<void(int)>& openWindow);
    // False when the job holds as many page groups as a job file takes.
    bool CanAddPageGroup() const;
    bool RemovePageGroup(int groupId);
    // False, with nothing changed, when the new id is out of range or taken.
    bool RenamePageGroup(int groupId, int newId);

    // ---- Selections, highlights and window bookkeeping ----
    // View state that the job keeps: none of these records a step, and only where the
    // comment says so do the views hear of it; the window that asked repaints itself.
    // A click on a page of a group's list (see PageGroup::SelectByClick).
    void ClickPage(int groupId, int index, bool extend, bool toggle);
    // A click beside every page of the list: nothing selected, no page marked.
    void ClearPageSelection(int groupId);
    // The pages list's selection commands: each page selected as choose(index, count,
    // selected now) says, no page marked; this one is a step, which the views hear of.
    void SelectPages(int groupId, const std::function<bool(int, int, bool)>& choose);
    // The group whose page window is active; -1 for none.
    void SetCurrentPageGroup(int groupId);
    // The current imposition's record of the page window open for a group; 0 for none.
    void SetPagesWindowId(int windowId, int groupId);
    // A press on the canvas at a point of the sheet: the positions' selection rules apply
    // (add with Shift, toggle with Ctrl); the pages lists and palettes follow. True, with
    // the position's index, when a position's side lies there.
    bool PressPosition(double x, double y, bool add, bool toggle, int& index, bool side);
    // A rubber band on the canvas.
    void SelectPositionsInRect(const DRect& rect, bool add, bool toggle, bool side);
    // Every position selected, or none; the views hear of it once.
    void SelectAllPositions(bool select);
    // No position selected; the views hear of it only when some were.
    void DeselectAllPositions();
    // The side a dragged page would land on (index -1: none) is drawn highlighted.
    void HighlightDropSide(int index, bool side);
    // When a side was highlighted the highlight goes and the canvas is drawn again.
    void ClearDropHighlight();
    // The marks presets changed: only the canvas is drawn again, the job is as it was.
    void RedrawCanvas();
    // A named marks setting applied to the current imposition: one step, "UNDO/MARKS".
    void ApplyMarksPreset(const MarksSettings& marks);
    // The undo list begins again at the job as it stands, with one unnamed step.
    void RestartUndo(bool saved);
    // Once the main window stands at start: the views follow the job they were built for.
    void ShowStartJob();

    // ---- The canvas's view: its zoom and the centre it keeps ----
    // The view is neither saved with the job nor a step of its own, and the views hear
    // nothing of it; the canvas passes itself (its client size and scroll position, which a
    // zoom sets) and repaints itself. Nothing happens without a current imposition.
    // One zoom step in or out at a client point, which keeps showing the same point of the
    // sheet; zoom to fit goes off first.
    void ZoomViewAt(SheetCanvas& canvas, int clientX, int clientY, bool in);
    // The rectangle dragged between two virtual-area corners fills the client area; zoom
    // to fit goes off first.
    void ZoomViewToRect(SheetCanvas& canvas, const wxPoint& corner, const wxPoint& oppositeCorner);
    // The point of the sheet in the client area's middle, kept for the next resize.
    void RememberViewCenter(SheetCanvas& canvas);
    // A resized canvas: the view fits it while zoom to fit is on, else keeps its zoom around
    // the remembered centre.
    void KeepViewAfterResize(SheetCanvas& canvas);

    // ---- Impositions as the notebook's tabs edit them ----
    // A new imposition at an index of the order, with the pages no imposition before it uses,
    // made current; a step only with recordUndo. Its key.
    int AppendImpo(int position, bool recordUndo);
    // The imposition goes with its use of the pages; the other becomes current.
    void DeleteImpo(int impoKey, int nextCurrentKey);
    // Every imposition but the kept one goes, with its use of the pages.
    void KeepOnlyImpo(int keptKey);
    // The tabs were dragged: the impositions take the order of the keys.
    void MoveImpos(const std::vector<int>& impoKeys);
    // The impositions take the indexes of their keys in the list (the tabs' order); no step.
    void SetImpoOrder(const std::vector<int>& impoKeys);
    // Does nothing for a key no imposition has.
    void SetCurrentImpo(int impoKey);
    // The notebook shows another imposition: the views follow it.
    void ShowSelectedImpo();

    // ---- The position tools on the current imposition ----
    enum class PositionEdit {
        kDuplicateRow,
        kDuplicateColumn,
        kDeleteRow,
        kDeleteColumn,
        kDeletePage,
        kRotateClockwise,
        kRotateBack
    };
    void EditPositions(PositionEdit edit);
    // A ruler's lock button: the gap before a column (or row) keeps its width or follows the
    // layout.
    void ToggleSpacingLock(int gapIndex, bool columns);
    void NotifyJobLoaded();
    void RefreshImpoTabs();
    void RefreshIfNewPreviews() override;
    void RequestRedraw() { RefreshAllViews(); }
    void RefreshAllViews() override;
    void RefreshUnitDisplays();
    void RefreshOptionControl(int id);
    void SetJobMode(int mode, bool recordUndo) override;

    // ---- Setters of the controls, each with a named undo step ----
    // The main window passes the controls' client records; each record overload reads its
    // record, writes the answer back and goes through the plain-value setter below it.
    int GetJobMode() const override;
    void SetJobSetting(int id, int value, bool recordUndo);
    // The lock's new state is read, whether the imposition changed is written.
    void SetLockOption(int id, FlagPairData& lock, bool recordUndo);
    // The record's value is the reported choice; its valid flag receives whether the imposition changed.
    void SetRadioOption(int id, SelectionChangedData& selection, bool recordUndo);
    // valid receives whether the imposition changed.
    void SetRadioOption(int id, int value, bool& valid, bool recordUndo);
    // With the record's echo set the imposition writes the value it took back into the record.
    void SetNumericOption(int id, ValueChangedData& data, bool recordUndo);
    // With echo the imposition writes the value it took back into value.
    void SetNumericOption(int id, double& value, bool echo, bool& valid, bool recordUndo);
    void ExecuteImpoCommand(int id, bool recordUndo);
    // The answer goes into the record; it stays not valid for the ids the controller has no
    // answer for, so that the asking palette uses its own default.
    void QueryControlState(int id, SelectionChangedData& answer);
    // valid stays false for the ids the controller has no answer for.
    void QueryControlState(int id, int& value, bool& valid);
    static wxString UndoNameForSetting(int id);

    // ---- Values typed in place ----
    void ApplyPopupEdit(const DialogEventData& data, bool recordUndo);
    void ApplyPopupEdit(const PopupEdit& edit, bool recordUndo);
    // The outputs are written only for the parts present: B-12 gives group 1, page index 11.
    static void ParsePageReference(const wxString& text, int& groupId, int& pageIndex);

    // ---- Units and navigation ----
    void SetLengthUnits(LengthUnit unit);
    void SetWidthUnits(LengthUnit unit);
    LengthUnit GetLengthUnits() const;
    LengthUnit GetWidthUnits() const;
    // Button ids 4114 (very first) to 4119 (very last sheet).
    void GoToSheet(int id);
    // The layout block's origin in the canvas's client pixels: the rulers' zero point.
    void GetSheetOriginOnCanvas(int& x, int& y);
    // The page's place in the current imposition's page order; true when it counts from the end.
    bool PageToViewPosition(int& pageIndex, int groupId);
    // False, with the pages' keys as they were and a box, when a page would be used more often
    // than a job file holds.
    bool AssignRemainingPages(int impoKey);
    bool AssignRemainingPages(const std::vector<int>& impoKeys);
    bool GetOptionState(int id, bool& state) const;
    bool GetAutoFillCheck() const;
    bool GetImpoName(wxString& name, int impoKey) const;
    void GetRecentRepeatCounts(wxArrayInt& counts) const;
    void AfterChange(bool allImpositions);

    // ---- Source verification and generation ----
    // Verification result bits: pages re-read or relinked, an update not made, a file
    // missing or unreadable.
    static constexpr int kSourcesUpdated = 1;
    static constexpr int kSourcesOutdated = 2;
    static constexpr int kSourcesFailed = 4;
    // Answers of the generation question: extra buttons of the message box.
    enum GenerationChoice {
        kOnlyCurrent = kAnswerFirstExtra,
        kSeparatePdfs = kAnswerFirstExtra + 1,
        kOnePdf = kAnswerFirstExtra + 2,
        kCancelGeneration = kGenerationCancelAnswer
    };
    // Checks the source files against the job even when they look unchanged; interactive
    // shows the outcome. False when the sources need an update that was not made.
    bool VerifySources(bool interactive);
    // Posts the output documents to the host. False only when the sources could not be
    // brought up to date; after an update of the job nothing is generated.
    bool Generate();
    // ".pdf" appended unless the name ends with it in any case.
    static wxString OutputName(const wxString& name);

    // ---- Commands of the menus and toolbars ----
    // One file, job or imposition command: the event's id, for items with a tick mark its
    // integer, for the host-document commands its client object (the document's path as
    // text, left to the event's sender).
    void ExecuteCommand(wxCommandEvent& event);
    // Reads one PDF file into a page group; the final step of a command records the undo
    // step. Returns true when loading FAILED.
    bool LoadPdfPages(const wxString& path, bool clearGroup, bool newGroup, bool finalStep, int& groupId);
    // A host notification about a document (code 2006 to 2011), deferred by the main window.
    void HandleQueuedCommand(const wxString& path, int code);

    // ---- Job check ----
    // The check runs on a copy of the job in a thread of its own; the check state keeps the
    // results, the busy and cancel flags and the wait for the thread.
    CheckControl* GetCheckControl() override { return m_checkControl.get(); }
    void SetCheckEnabled(bool enabled) { m_checkControl->SetCheckEnabled(enabled); }
    bool IsCheckEnabled() const { return m_checkControl->IsCheckEnabled(); }
    void StartCheck() { m_checkControl->StartCheck(*m_job); }
    bool DiscardCheckResults() override { return m_checkControl->DiscardCheckResults(); }
    void WaitForCheck() { m_checkControl->WaitForCheck(); }
    CheckResults& GetCheckMessages() { return m_checkControl->GetCheckMessages(); }

    // ---- Accelerators and small settings ----
    enum AcceleratorTable { kMainTable, kPagesTable, kNavigationTable, kPaletteTable, kTableCount };
    // The entries of one table, in their order.
    static std::vector<wxAcceleratorEntry> GetAcceleratorEntries(int table);
    void BuildAcceleratorTables();
    wxAcceleratorTable GetMainAccelerators() const { return m_acceleratorTables[kMainTable]; }
    wxAcceleratorTable GetPagesAccelerators() const { return m_acceleratorTables[kPagesTable]; }
    wxAcceleratorTable GetNavigationAccelerators() const { return m_acceleratorTables[kNavigationTable]; }
    // The 19 common keys without navigation keys: the navigation bar's and the page windows' table.
    wxAcceleratorTable GetCommonAccelerators() const { return m_acceleratorTables[kNavigationTable]; }
    wxAcceleratorTable GetPaletteAccelerators() const override { return m_acceleratorTables[kPaletteTable]; }
    // The palettes' side: page groups' letters and the settings that hold "/panels".
    wxString GetPageGroupLetter(int groupIndex) const override;
    std::unique_ptr<wxConfigBase> OpenPaletteSettings() const override;
    void SetAskSaveOnClose(bool ask) { m_askSaveOnClose = ask; }
    bool GetAskSaveOnClose() const { return m_askSaveOnClose; }
    void SetStartAction(int action) { m_startAction = action; }
    int GetStartAction() const { return m_startAction; }
    void SetCloseAfterGenerate(bool close) { m_closeAfterGenerate = close; }
    bool GetCloseAfterGenerate() const { return m_closeAfterGenerate; }
    void EnableImpoSwitch(bool enable) { m_notebookSwitchEnabled = enable; }
    // While the main window exists; set by its constructor, cleared by its destructor.
    void SetFrameOpen(bool open) { m_frameOpen = open; }
    bool IsFrameOpen() const { return m_frameOpen; }
    // The notebook made another imposition current: the check results are of the old one.
    void OnImpoSelected() { DiscardCheckResults(); }
    bool IsImpoSwitchEnabled() const { return m_notebookSwitchEnabled; }
    void AutoSpace(bool automatic);
    bool HasSeveralPageGroups() const;

    // The settings' file histories, for the menus and the tests.
    wxFileHistory& GetJobHistory() { return m_jobHistory; }
    wxFileHistory& GetTemplateHistory() { return m_templateHistory; }

    // ---- Job files, templates, file dialogs, histories and the last job ----
    // (The class keys declare the types these need.)
    // Writes a job (with pages) or a template; false, with nothing else changed, when the
    // file could not be written whole. The last-job file changes no name, flag or history.
    bool SaveJobFile(const wxString& path, const wxString& name, bool withPages, bool lastJob);
    void SaveSources(class JobFile& writer);
    bool CheckFileVersion(const JobFile& reader);
    bool IsTemplateFile(const wxString& path, const wxString& unused = wxString());
    bool LoadJobFile(const wxString& path, const wxString& name, bool interactive, bool& updated);
    bool LoadTemplateFile(const wxString& path, const wxString& name, bool intoCurrent, bool addImpo,
                          bool interactive, bool& updated);
    bool LoadImpositions(JobFile& reader, bool intoCurrent, bool takeNames, std::vector<int>& fileKeys,
                         std::vector<int>& jobKeys, bool interactive, bool& updated);
    // A null excluded imposition names none.
    wxString MakeImpoName(const wxString& name, const Impo* excluded, int start) const;
    bool LoadSources(JobFile& reader, bool clearGroups, bool replaceGroups, const std::vector<int>& fileKeys,
                     const std::vector<int>& jobKeys, bool interactive, bool& updated);
    bool LoadPagesFromFile(const wxString& path, bool clearGroup, bool newGroup, bool interactive, int& groupId,
                           bool& updated);
    bool CheckModeAfterLoad();
    // Names the file; a file that is there but cannot be read is called damaged.
    void ShowReadError(const JobFile& reader);
    // cause: a line of its own after the text, why the file cannot be read.
    void ShowReadError(const wxString& path, bool damaged, const wxString& cause = wxString());
    void NewJob();
    bool NeedsSaveQuery() const { return !m_savedFlag && m_askSaveOnClose; }
    // True when the caller may discard the job; a save that fails keeps it.
    bool AskSaveChanges(bool withCancel);
    void QuerySaveOnExit() { AskSaveChanges(false); }
    bool ShowOpenDialog(bool templateFolder, wxString& path, wxString& name, bool withPdf, bool pdfOnly);
    bool ShowAddPdfDialog(wxString& path, wxArrayString& names);
    bool SaveJobAs(wxString& path, wxString& name, bool isTemplate);
    void OpenJob(int index, bool jobs);
    void AddToFileHistory(const wxString& path, bool jobs);
    void AttachFileHistoryMenu(class wxMenu* menu, bool jobs);
    void DetachFileHistoryMenu(wxMenu* menu, bool jobs);
    // False when the job was not written there. A write that failed is said on the terminal
    // at once (the window is going, the display may be gone) and in a box at the next start.
    // A program started on a data folder that another one runs on keeps no last job: the other
    // one's is left in place.
    bool SaveLastJob();
    // Which job the last job holds once written.
    enum class LastJobKept { kNothing, kJobInHand, kLastStep };
    // The last job, written only from a job that is whole: the job in hand, or, while an edit
    // is under way or when the host may still write into the job (hostAtRest false), the job
    // as its current undo step holds it. Nothing when there is no such step.
    LastJobKept KeepLastJob(bool hostAtRest);
    // An edit has begun and not ended: the job in hand is half-way through it.
    bool IsEditUnderWay() const { return m_editsUnderWay > 0; }
    bool IsDataFolderShared() const;
    // The saved state the first undo step is to carry.
    bool OpenLastJob();
    void AfterJobLoaded();
    // The windows install the dialogs that know the host; tests install their own answers.
    void SetFileChooser(std::unique_ptr<class FileChooser> chooser);
    // A file dialog through the installed chooser; false when cancelled or not shown.
    bool ChooseFile(const struct FileDialogRequest& request, wxArrayString& paths);

private:
    friend class EditScope;

    bool ReadHeaderKind(JobFile& reader, int& kind);
    bool SaveLastStep(const wxString& path);
    bool ReadImpoInto(JobFile& reader, Impo& target, int index, LengthUnit fileUnit, LengthUnit fileWidthUnit,
                      std::vector<int>& fileKeys, wxString& name);
    void MarkSaved();
    // The write-error box, naming the file and the system's reason.
    void ShowWriteError(const wxString& path, int error);
    // True, after a box that says what still fits, when the group cannot take that many
    // more pages and still be read back from a job file.
    bool RefuseGroupGrowth(int groupId, int adding);
    // True, after a box that names the limit, when the job holds no more page groups.
    bool RefusePageGroupGrowth();
    // A page used more often than a job file holds, said in a box.
    void SayPageKeysFull(int groupId, int pageIndex);
    // True, after that box, when the key would be one use too many for the page.
    bool RefusePageKey(int groupId, int pageIndex, int key);
    bool RefuseSelectedPagesKey(int groupId, int key);
    // Runs a change of the pages' usage keys alone. One that leaves a page with more than a
    // job file holds is taken back and said, and the answer is false: the caller records
    // nothing.
    bool ChangePageKeys(const std::function<void()>& change);
    wxString DataSubfolder(const char* name) const;
    void RestoreJob(std::unique_ptr<ImpoJob> snapshot);
    bool RestoreLastJob(const wxString& path);
    void KeepDamagedLastJob(const wxString& path);
    void NoteLastJobNotKept(const wxString& path, int error);
    // The box at start about the last job that the previous end could not write.
    void TellLastJobNotKept();
    // The box at start that another program runs on the data folder.
    void TellDataFolderShared();
    void RemoveTemporariesLeft();

    std::unique_ptr<FileChooser> m_fileChooser;

private:
    void LoadConfig(wxConfigBase& config);
    void LoadMainSettings(wxConfigBase& config);
    void LoadPlacements(wxConfigBase& config);
    void SaveMainSettings(wxConfigBase& config) const;
    void LoadLastJobNote(wxConfigBase& config);
    void SaveLastJobNote(wxConfigBase& config) const;
    void SavePlacements(wxConfigBase& config) const;
    void SendEvent(const wxEventType& type, int id, wxClientData* clientObject = nullptr);
    void RecalculateCurrent();
    // The one notice after a change; recalculated adds the controls and the palettes the
    // job now uses.
    void Announce(bool recalculated, bool refreshPalettes, bool allPalettes);
    // False, doing nothing, while a refresh runs.
    bool RefreshControlsOnce();
    void AssignDroppedPage(int groupId, int pageIndex, int positionIndex, bool side, bool& anotherPage);
    PageGroup* FindPageGroup(int groupId);
    void RemoveImpo(int impoKey);
    // True when the change changed a selected page; then the step is recorded under undoKey
    // (none without a key).
    bool ChangeSelectedPages(int groupId, const char* undoKey, const std::function<bool(SourcePage&)>& change);
    void EndPositionDrop();
    void RebuildTabsKeepingSwitch();
    void ReplaceJobFromStep(int index);
    void DescribeSetting(EditScope& edit, int id, bool changed, bool refreshPalettes, bool recordUndo) const;
    bool ApplyLengthEdit(const PopupEdit& edit);
    bool ApplyPageToPosition(const PopupEdit& edit);
    bool ApplyPageToSelection(const PopupEdit& edit);
    bool AssignTypedPage(const PopupEdit& edit);
    bool ApplyFontEdit(const PopupEdit& edit);
    bool RenameImpo(const PopupEdit& edit);
    void WarnIfAnotherPage();
    void ShowNavigation();
    void RefreshControls();
    void RefreshGroupLocks(const Impo& current);
    void RefreshMarksDetails(const Impo& current);
    void RefreshSelectionPanels(const Impo& current);
    void ShowFollowPrevious();
    void RefreshSheetSize(const Impo& current);
    void MakeImpoCurrent(const Impo* impo);
    bool RunCommand(int id, bool state, wxClientData* client, wxString& path, wxString& name);
    bool RunFileCommand(int id, wxClientData* client, wxString& path, wxString& name, bool& failed);
    bool OpenFromDialog(wxString& path, wxString& name);
    bool LoadTemplateFromDialog(bool append, wxString& path, wxString& name);
    bool AddPdfFilesFromDialog(int id, wxString& path);
    bool LoadHostDocument(int id, wxClientData* client);
    void OpenGroupWindow(int groupId);
    bool RunImpoEdit(int id);
    void RunModeCommand(int id, bool state);
    void SwitchQuickMode(bool on);
    void AppendImpoFromNotebook();
    int VerifyOnCopy(bool force, std::unique_ptr<ImpoJob>& copy);
    void AdoptVerifiedJob(std::unique_ptr<ImpoJob> copy);
    int AskGenerationChoice() const;
    bool FitsOutput(int choice) const;
    bool ConfirmMarksBeyondSheet(int choice);
    bool ConfirmPagesOffSheet(int choice);
    std::vector<Impo*> ImpositionsToGenerate(int choice) const;
    void PostOutputDocuments(int choice);
    void ShowInfo(const char* messageKey, const char* titleKey) const;

    wxAcceleratorTable m_acceleratorTables[kTableCount];
    wxWindow* m_dialogParent;
    wxString m_lastJobFolder;
    wxString m_lastTemplateFolder;
    wxString m_lastPdfFolder;
    wxString m_lastOpenedPath;
    bool m_notebookSwitchEnabled = true;
    bool m_frameOpen = false;
    bool m_toolTips = true;
    bool m_toolBarTips = true;
    int m_undoLevels = 1000;
    std::unique_ptr<CheckControl> m_checkControl;
    // A modified job is never dropped without the question unless the user switched it off.
    bool m_askSaveOnClose = true;
    // While the last job is read at start the read error is kept here, to be told once with
    // what became of the file.
    bool m_holdReadError = false;
    wxString m_heldReadError;
    // The last job that an end of the program could not write, and the system's reason; kept
    // in the settings until a start has told it.
    wxString m_lastJobNotKept;
    int m_lastJobNotKeptError = 0;
    // The note of a last job not kept that this run told: its end removes it from the settings.
    wxString m_lastJobNoteTold;
    int m_lastJobNoteToldError = 0;
    int m_startAction = 2;
    bool m_closeAfterGenerate = false;
    wxString m_language = "EN";
    wxArrayInt m_recentRepeatCounts;
    UndoStepArray m_undoSteps;
    WindowPlacementArray m_placements;
    wxString m_programFolder;
    wxString m_dataFolder;
    // Held while this program runs: the first program on a data folder keeps the last job there.
    std::unique_ptr<FolderLock> m_dataFolderLock;
    SheetCanvas* m_canvas = nullptr;
    bool m_savedFlag = true;
    bool m_rulersShown = false;
    wxString m_jobName;
    wxString m_jobPath;
    wxFileHistory m_templateHistory{CommandId::kHistorySize, CommandId::kFirstTemplateHistory};
    wxFileHistory m_jobHistory{CommandId::kHistorySize, CommandId::kFirstJobHistory};
    std::unique_ptr<ImpoJob> m_job;
    int m_undoIndex = -1;
    bool m_previewsOn = false;
    bool m_initialLayout = true;
    ControllerFrame* m_frame;
    // The edit that runs now; none between edits.
    EditScope* m_edit = nullptr;
    // Edits begun and not yet committed, nested ones and their commits too: the job in hand
    // may be half changed (a file being read fills it in place) while one is.
    int m_editsUnderWay = 0;
};
