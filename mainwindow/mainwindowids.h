#pragma once

// Ids of the main window: its windows, menu items, toolbar tools and timers. The commands
// the controller dispatches (3622 to 3670) are passed on by id.
namespace MainWindowId {

// Windows of the work area.
constexpr int kFrame = 4080;
constexpr int kCanvas = 4079;
constexpr int kSecondTopRow = 4078;
constexpr int kLeftColumn = 4076;
constexpr int kStrip = 4110;
constexpr int kNavigationBar = 4111;
constexpr int kHorizontalRuler = 4112;
constexpr int kVerticalRuler = 4113;
constexpr int kNotebook = 3610;
constexpr int kCheckPalette = 3612;
constexpr int kBusyAnimation = 4129;
constexpr int kPopupEditor = 4086;

// Timers.
constexpr int kAnimationTimer = 1000;
constexpr int kCommandTimer = 1001;

// File menu.
constexpr int kNew = 3623;
constexpr int kOpen = 3624;
constexpr int kSave = 3625;
constexpr int kSaveAs = 3626;
constexpr int kQuitMenu = 3627;
constexpr int kOpenAsTemplate = 3628;
constexpr int kAppendImpo = 3629;
constexpr int kAppendFromTemplate = 3630;
constexpr int kSaveAsTemplate = 3631;
constexpr int kAppendPdf = 3636;
constexpr int kReplacePdf = 3637;
constexpr int kNewGroupPdf = 3638;
constexpr int kGenerate = 3640;
constexpr int kPreview = 3641;
constexpr int kImportPdf = 3642;
constexpr int kAppendHostDocument = 3644;
constexpr int kReplaceHostDocument = 3645;
constexpr int kNewGroupHostDocument = 3646;
constexpr int kImportHostDocument = 3647;
constexpr int kTemplateHistory = 3671;
constexpr int kJobHistory = 3672;
constexpr int kFirstHistoryEntry = 3673;
constexpr int kFirstTemplateEntry = 3684;
constexpr int kLastHistoryEntry = 3694;

// Edit menu.
constexpr int kUndo = 5007;
constexpr int kRedo = 5008;
constexpr int kSelectAll = 3648;
constexpr int kDeselect = 3649;
constexpr int kDeleteSelected = 3650;
constexpr int kRotateRight = 3651;
constexpr int kRotateLeft = 3652;
constexpr int kReset = 3653;
constexpr int kDuplicateRowMenu = 3654;
constexpr int kDuplicateColumnMenu = 3655;
constexpr int kDeleteRowMenu = 3656;
constexpr int kDeleteColumnMenu = 3657;
constexpr int kSettings = 3812;
constexpr int kImpoSettings = 3669;

// Impo menu.
constexpr int kQuickMode = 3643;
constexpr int kOneSided = 3658;
constexpr int kTwoSided = 3659;
constexpr int kNup = 3660;
constexpr int kBooklet = 3661;
constexpr int kCutStack = 3662;
constexpr int kAutoFill = 3663;
constexpr int kLock = 3664;
constexpr int kAutoSize = 3665;
constexpr int kAutoMore = 3666;
constexpr int kCheckPages = 3667;

// View menu.
constexpr int kToolBarTools = 3114;
constexpr int kToolBarMain = 3115;
constexpr int kToolBarFile = 3116;
constexpr int kZoomIn = 4104;
constexpr int kZoomOut = 4103;
constexpr int kZoomFit = 4109;
constexpr int kRulers = 3668;

// Window menu.
constexpr int kWindowSize = 3101;
constexpr int kWindowMarks = 3102;
constexpr int kWindowRepeat = 3103;
constexpr int kWindowThickness = 3104;
constexpr int kWindowGroups = 3105;
constexpr int kWindowScale = 3106;
constexpr int kWindowQuick = 3109;
constexpr int kWindowMoreImpo = 3110;
constexpr int kWindowAutoFill = 3111;
constexpr int kWindowCheck = 3112;

// Help menu.
constexpr int kHelp = 5009;
constexpr int kAbout = 5014;

// Commands of the accelerators.
constexpr int kSelectAllKey = 3618;
constexpr int kDeselectKey = 3619;
constexpr int kQuit = 3620;
constexpr int kFocusCanvas = 4126;

// Toolbar tools.
constexpr int kToolFit = 3810;
constexpr int kToolRotate = 3811;
constexpr int kToolSelect = 3813;
constexpr int kToolZoom = 3814;
constexpr int kToolPan = 3815;
constexpr int kToolDeleteRow = 3823;
constexpr int kToolDeleteColumn = 3824;
constexpr int kToolDuplicateRow = 3825;
constexpr int kToolDuplicateColumn = 3826;
constexpr int kToolDeletePosition = 3827;
constexpr int kToolRulers = 3829;
constexpr int kToolQuick = 3830;
constexpr int kToolImport = 3831;
constexpr int kToolExport = 3832;
constexpr int kToolRecentTemplates = 3833;
constexpr int kToolRecentJobs = 3834;

// The toolbars: their palettes and the toolbar windows.
constexpr int kToolsPalette = 3614;
constexpr int kMainPalette = 3615;
constexpr int kFilePalette = 3616;
constexpr int kToolsToolBar = 4344;
constexpr int kMainToolBar = 4345;
constexpr int kFileToolBar = 4346;

} // namespace MainWindowId
