/*
 * Fixes the integer ids by which the main window's menus, toolbars, child windows and timers are
 * told apart in event handling. Many entries rename constants of CommandId, ControlId or
 * PaletteId, so a menu item here and the code that acts on the command share one value; the
 * literal numbers are set here. The row, column and ruler actions have two ids, one for the menu
 * and one for the toolbar, and both have to lead to the same action. All values are compile-time
 * constants, fit for event tables and case labels.
 */
#pragma once

#include "engine/controlids.h"
#include "palettes/palettetable.h"
#include "widgets/paletteids.h"

// Ids of the main window: its windows, menu items, toolbar tools and timers. The commands
// the controller dispatches (3622 to 3670) are passed on by id.
namespace MainWindowId {

// Windows of the work area.
constexpr int kFrame = 4080;
constexpr int kCanvas = PaletteId::kCanvas;
constexpr int kSecondTopRow = PaletteId::kWideBandPanel;
constexpr int kLeftColumn = PaletteId::kLeftColumnPanel;
constexpr int kStrip = PaletteId::kCanvasBandPanel;
constexpr int kNavigationBar = ControlId::kSheetNumberField;
constexpr int kHorizontalRuler = 4112;
constexpr int kVerticalRuler = 4113;
constexpr int kNotebook = PaletteId::kImpoNotebook;
constexpr int kCheckPalette = PaletteId::kCheckPalette;
constexpr int kBusyAnimation = ControlId::kBusyAnimation;
constexpr int kPopupEditor = 4086;

// Timers.
constexpr int kAnimationTimer = 1000;
// Differs from kAnimationTimer because timers that share an owner are told apart by id alone.
constexpr int kCommandTimer = 1001;

// File menu.
constexpr int kNew = CommandId::kNewJob;
constexpr int kOpen = CommandId::kOpen;
constexpr int kSave = CommandId::kSave;
constexpr int kSaveAs = CommandId::kSaveAs;
constexpr int kQuitMenu = CommandId::kQuit;
constexpr int kOpenAsTemplate = CommandId::kOpenAsTemplate;
constexpr int kAppendImpo = CommandId::kAppendImpo;
constexpr int kAppendFromTemplate = CommandId::kAppendFromTemplate;
constexpr int kSaveAsTemplate = CommandId::kSaveAsTemplate;
constexpr int kAppendPdf = CommandId::kAppendPdf;
constexpr int kReplacePdf = CommandId::kReplacePdf;
constexpr int kNewGroupPdf = CommandId::kNewGroupPdf;
constexpr int kGenerate = CommandId::kGenerate;
constexpr int kPreview = CommandId::kPreviews;
constexpr int kImportPdf = CommandId::kImportPdf;
constexpr int kAppendHostDocument = CommandId::kAppendHostDocument;
constexpr int kReplaceHostDocument = CommandId::kReplaceHostDocument;
constexpr int kNewGroupHostDocument = CommandId::kNewGroupHostDocument;
constexpr int kImportHostDocument = CommandId::kImportHostDocument;
// This id and the next lie just above 3670, so they fall outside the range of commands passed on
// to the controller.
constexpr int kTemplateHistory = 3671;
constexpr int kJobHistory = 3672;
constexpr int kFirstHistoryEntry = CommandId::kFirstJobHistory;
constexpr int kFirstTemplateEntry = CommandId::kFirstTemplateHistory;
// Counted from the first template id, not from the first job id. The span from kFirstHistoryEntry
// to here covers both lists only while the template ids are the higher ones.
constexpr int kLastHistoryEntry = kFirstTemplateEntry + CommandId::kHistorySize;

// Edit menu.
constexpr int kUndo = CommandId::kUndo;
constexpr int kRedo = CommandId::kRedo;
constexpr int kSelectAll = CommandId::kSelectAll;
constexpr int kDeselect = CommandId::kDeselect;
constexpr int kDeleteSelected = CommandId::kDeletePage;
constexpr int kRotateRight = CommandId::kRotateRight;
constexpr int kRotateLeft = CommandId::kRotateLeft;
constexpr int kReset = CommandId::kResetImpo;
// These four lie inside the range passed on by id, while their toolbar twins (3823 to 3826) lie
// outside it. The two sets are ordered differently: duplicate row is 3654 and 3825, 171 apart, but
// delete row is 3656 and 3823, 167 apart. No single offset converts one set into the other.
constexpr int kDuplicateRowMenu = 3654;
constexpr int kDuplicateColumnMenu = 3655;
constexpr int kDeleteRowMenu = 3656;
constexpr int kDeleteColumnMenu = 3657;
// Numbered among the toolbar tools, outside the range passed on by id; kImpoSettings at 3669 is
// inside it.
constexpr int kSettings = 3812;
constexpr int kImpoSettings = 3669;

// Impo menu.
constexpr int kQuickMode = CommandId::kQuickMode;
constexpr int kOneSided = CommandId::kLayoutOneSided;
constexpr int kTwoSided = CommandId::kLayoutTwoSided;
constexpr int kNup = CommandId::kLayoutNup;
constexpr int kBooklet = CommandId::kLayoutBooklet;
constexpr int kCutStack = CommandId::kLayoutCutStack;
constexpr int kAutoFill = CommandId::kLayoutAutoFill;
constexpr int kLock = CommandId::kLayoutBind;
constexpr int kAutoSize = CommandId::kLayoutAutoSize;
constexpr int kAutoMore = CommandId::kLayoutMoreSheets;
constexpr int kCheckPages = CommandId::kCheckPages;

// View menu.
constexpr int kToolBarTools = 3114;
constexpr int kToolBarMain = 3115;
constexpr int kToolBarFile = 3116;
constexpr int kZoomIn = CommandId::kZoomIn;
constexpr int kZoomOut = CommandId::kZoomOut;
constexpr int kZoomFit = ControlId::kZoomToFitButton;
constexpr int kRulers = 3668;

// Window menu: a palette's window id is its command + PaletteId::kWindowIdOffset. 3107 and
// 3117 open nothing; 3108 and 3113 have no item but open their palettes all the same.
constexpr int kWindowFirst = 3100;
constexpr int kWindowSize = 3101;
constexpr int kWindowMarks = 3102;
constexpr int kWindowRepeat = 3103;
constexpr int kWindowThickness = 3104;
constexpr int kWindowGroups = 3105;
constexpr int kWindowScale = 3106;
constexpr int kWindowNone = 3107;
constexpr int kWindowLayout = 3108;
constexpr int kWindowQuick = 3109;
constexpr int kWindowMoreImpo = PaletteId::kImpoNotebookCommand;
constexpr int kWindowAutoFill = 3111;
constexpr int kWindowCheck = 3112;
constexpr int kWindowInfo = 3113;
constexpr int kWindowSpare = 3117;
// Equal to kWindowSpare, so the two cannot both be case labels of one switch. The span from
// kWindowFirst to here also takes in 3114 to 3116, the toolbar items of the View menu.
constexpr int kWindowLast = 3117;
// The page windows' entries, one per page group.
constexpr int kFirstPagesItem = CommandId::kFirstPagesWindow;
// With both ends included the range holds 31 ids.
constexpr int kLastPagesItem = kFirstPagesItem + 30;

// Help menu.
constexpr int kHelp = 5009;
constexpr int kAbout = 5014;

// Commands of the accelerators.
constexpr int kSelectAllKey = CommandId::kSelectAllKey;
constexpr int kDeselectKey = CommandId::kDeselectKey;
constexpr int kQuit = PaletteId::kCloseMainWindow;
constexpr int kFocusCanvas = PaletteId::kFocusCanvas;

// Toolbar tools.
constexpr int kToolFit = ControlId::kZoomToFit;
constexpr int kToolRotate = 3811;
constexpr int kToolSelect = 3813;
constexpr int kToolZoom = 3814;
constexpr int kToolPan = 3815;
constexpr int kToolDeleteRow = 3823;
constexpr int kToolDeleteColumn = 3824;
constexpr int kToolDuplicateRow = 3825;
constexpr int kToolDuplicateColumn = 3826;
constexpr int kToolDeletePosition = CommandId::kDeletePosition;
constexpr int kToolRulers = 3829;
constexpr int kToolQuick = CommandId::kQuickModeTool;
constexpr int kToolImport = 3831;
constexpr int kToolExport = 3832;
constexpr int kToolRecentTemplates = 3833;
constexpr int kToolRecentJobs = 3834;

// The toolbars: their palettes and the toolbar windows.
constexpr int kToolsPalette = PaletteId::kToolsPalette;
constexpr int kMainPalette = PaletteId::kMainPalette;
constexpr int kFilePalette = PaletteId::kFilePalette;
// The toolbar windows have ids of their own, besides those of the palettes named above.
constexpr int kToolsToolBar = 4344;
constexpr int kMainToolBar = 4345;
constexpr int kFileToolBar = 4346;

} // namespace MainWindowId
