#pragma once

// The fixed ids by which palettes, menus, the canvas and the controller address the options
// of the current imposition, and the ids of the windows the option interface reads and writes.
namespace ControlId {

// Option ids fall in ranges by kind of control: the main window routes a control's events
// by its range, and the controller refreshes the controls range by range.
constexpr int kRadioOptionsFirst = 3696;
constexpr int kRadioOptionsLast = 3738;
constexpr int kCheckOptionsFirst = 3739;
constexpr int kCheckOptionsLast = 3797;
constexpr int kImageButtonsFirst = 3798;
constexpr int kImageButtonsLast = 3808;
constexpr int kAlignmentPanelsFirst = 3836;
constexpr int kAlignmentPanelsLast = 3839;
constexpr int kButtonOptionsFirst = 3841;
constexpr int kButtonOptionsLast = 3873;
constexpr int kNumericFieldsFirst = 3874;
constexpr int kNumericFieldsLast = 3939;

// Flags.
constexpr int kRepeatFill = 3699;
constexpr int kRepeatPage = 3700;
constexpr int kMarksFlagsFirst = 3701;
// The strip's source: the built-in cells, a choice without a control, a page of a PDF file.
constexpr int kStripCells = 3727;
constexpr int kStripWithoutControl = 3728;
constexpr int kStripPdfPage = 3729;
constexpr int kMarksFlagsLast = 3737;
constexpr int kManualSheetSize = 3740;
constexpr int kRepeatOn = 3742;
constexpr int kCreepOn = 3743;
constexpr int kCreepInward = 3744;
constexpr int kCreepOutward = 3745;
constexpr int kFollowPrevious = 3746;
constexpr int kGroupingOn = 3747;
constexpr int kScaleOn = 3748;
constexpr int kScaleToFit = 3749;
constexpr int kScaleToFill = 3750;
constexpr int kAutoLayout = 3751;
constexpr int kAutoFillCheck = 3752;
constexpr int kAutoFillLimitOn = 3753;
constexpr int kMoreMarksFlagsFirst = 3754;
// The printer's marks: the switch of them all, then the kinds, by the switch of the marks
// palette. The details palette's caption of each kind switches it too, under an id of its own.
constexpr int kMarksOn = kMoreMarksFlagsFirst;
constexpr int kTrimMarks = 3755;
constexpr int kTrimDetail = 3756;
constexpr int kBleedMarks = 3757;
constexpr int kBleedDetail = 3758;
constexpr int kRegistrationMarks = 3759;
constexpr int kRegistrationDetail = 3760;
constexpr int kInfoLine = 3761;
constexpr int kInfoDetail = 3762;
constexpr int kCentreMarks = 3763;
constexpr int kCentreDetail = 3764;
constexpr int kInnerMarks = 3768;
constexpr int kInnerDetail = 3769;
constexpr int kColourBarDetail = 3773;
constexpr int kColourBar = 3774;
constexpr int kGreyBar = 3775;
constexpr int kGreyBarDetail = 3776;
constexpr int kStrip = 3777;
constexpr int kStripDetail = 3778;
constexpr int kCentreLineDetail = 3786;
constexpr int kCentreLines = 3787;
// Where and how the kinds are drawn.
constexpr int kRegistrationPageCentre = 3765;
constexpr int kRegistrationSheetEdge = 3766;
constexpr int kRegistrationSheetCentre = 3767;
constexpr int kInnerAtEdges = 3770;
constexpr int kInnerAtCentres = 3771;
constexpr int kBleedMarksByBleed = 3772;
constexpr int kInfoDate = 3779;
constexpr int kInfoColourNames = 3780;
constexpr int kInfoSheetNumber = 3781;
constexpr int kInfoNumberFrom = 3782;
constexpr int kInfoOwnText = 3783;
constexpr int kVerticalLines = 3784;
constexpr int kHorizontalLines = 3785;
constexpr int kCentreMarksSheet = 3788;
constexpr int kCentreMarksPages = 3789;
constexpr int kInfoJobName = 3790;
constexpr int kMoreMarksFlagsLast = kInfoJobName;
constexpr int kAutoMargins = 3791;
constexpr int kAutoBleeds = 3792;
constexpr int kNoMargins = 3793;
constexpr int kAutoCreepDirection = 3795;
constexpr int kRestrict = 3796;
// The info palette's three-state box: every gap automatic, fixed, or mixed.
constexpr int kAutoSpacing = 4341;
constexpr int kOneSided = 3799;
constexpr int kTwoSided = 3800;
constexpr int kKindNup = 3801;
constexpr int kKindBooklet = 3802;
constexpr int kKindCutStack = 3803;
constexpr int kAutoSize = 3804;
constexpr int kAutoFill = 3805;
constexpr int kBind = 3806;
constexpr int kMoreSheets = 3807;
constexpr int kZoomToFit = 3810;
constexpr int kZoomToFitButton = 4109;
constexpr int kCreepDirectionFirst = 3853; // 3853..3857: bind edge codes 0..4
constexpr int kCreepDirectionLast = 3857;
constexpr int kFromBeginning = 3863;
constexpr int kFromEnd = 3864;
constexpr int kMarginsLock = 4055;
constexpr int kBleedsLock = 4056;
constexpr int kSpacingLock = 4057;
constexpr int kOffsetsLock = 4058;
constexpr int kLocksLast = 4063;
constexpr int kLockMarksFlagsFirst = 4065;
constexpr int kLockMarksFlagsLast = 4073;

// Quick layouts.
constexpr int kQuickBooklet = 3842;
constexpr int kQuickBookletCross1 = 3843;
constexpr int kQuick1x2 = 3844;
constexpr int kQuick1x2OneSided = 3845;
constexpr int kQuick2x1Rotated = 3846;
constexpr int kQuick2x1CrossOneSided = 3847;
constexpr int kQuick2x1 = 3848;
constexpr int kQuick2x2 = 3849;
constexpr int kQuick2x2OneSided = 3850;
constexpr int kQuick2x2CrossOneSided = 3851;
constexpr int kQuickCross = 3852;
constexpr int kQuickCard = 3865;
constexpr int kQuickCards = 3866;
constexpr int kQuickCross3 = 3867;
constexpr int kQuickBookletCross2 = 3868;
constexpr int kQuick3x2OneSided = 3869;
constexpr int kQuick2x2CrossTwoUp = 3870;
constexpr int kQuickBooklet2 = 3871;
constexpr int kQuickBookletDuplicate = 3872;

// Values.
constexpr int kMarginLeft = 3875; // 3875..3878: left, right, top, bottom
constexpr int kMarginBottom = 3878;
constexpr int kBleedLeft = 3879; // 3879..3882
constexpr int kBleedBottom = 3882;
constexpr int kRowSpacing = 3883;
constexpr int kColumnSpacing = 3884;
constexpr int kAllHeight = 3885;
constexpr int kAllWidth = 3886;
constexpr int kSelectedHeight = 3887;
constexpr int kSelectedWidth = 3888;
constexpr int kOffsetLeft = 3889; // 3889..3892
constexpr int kOffsetBottom = 3892;
constexpr int kPaperThickness = 3897;
constexpr int kOutwardShift = 3898;
constexpr int kInwardShift = 3899;
constexpr int kMarksValuesFirst = 3900;
constexpr int kBleedMarkDistance = 3907;
constexpr int kMarksValuesLast = 3915;
constexpr int kMaxBleed = 3920;
constexpr int kMarksWidthsFirst = 3923;
constexpr int kMarksWidthsLast = 3929;
constexpr int kSheetsPerGroup = 3932;
constexpr int kGroupCount = 3933;
constexpr int kRepeatCount = 3934;
constexpr int kScale = 3935;
constexpr int kRows = 3936;
constexpr int kColumns = 3937;
constexpr int kAutoFillLimit = 3938;
constexpr int kMarksFirstNumber = 3939;
constexpr int kCreepShownFirst = 3941;
constexpr int kOutwardShiftShown = 3942;
constexpr int kInwardShiftShown = 3943;
constexpr int kMarksInfoNumber = 3952;
constexpr int kTrimBleedDistance = 3961;

// Choices and texts.
constexpr int kMarksFontSize = 13;
constexpr int kMarksFontStyle = 14;
constexpr int kMarksFontWeight = 15;
constexpr int kSheetAlign = 3837;
constexpr int kPositionAlign = 3838;
constexpr int kMarksText = 10;
constexpr int kMarksFontFace = 11;
constexpr int kMarksStripFile = 12;

// Commands: label clicks, the sheet-size panel and the navigation field.
constexpr int kRepeatFillLabel = 3946;
constexpr int kRepeatPageLabel = 3947;
constexpr int kOutwardLabel = 3948;
constexpr int kInwardLabel = 3949;
constexpr int kAutoFillLimitLabel = 3953;
constexpr int kLoadStripButton = 3860;
constexpr int kInfoFontButton = 3861;
constexpr int kSheetPortrait = 4097;
constexpr int kSheetLandscape = 4098;
constexpr int kSheetWidth = 4101;
constexpr int kSheetHeight = 4102;

// Windows.
constexpr int kSheetSizePanel = 4075;
constexpr int kSheetNumberField = 4111;
constexpr int kCreepInfo = 4128;
// The navigation bar's busy animation, played while previews are rendered.
constexpr int kBusyAnimation = 4129;

} // namespace ControlId

// The menu and toolbar commands that the controller carries out, and the keys that reach them.
namespace CommandId {

constexpr int kNewJob = 3623;
constexpr int kOpen = 3624;
constexpr int kSave = 3625;
constexpr int kSaveAs = 3626;
constexpr int kQuit = 3627;
constexpr int kOpenAsTemplate = 3628;
constexpr int kAppendImpo = 3629;
constexpr int kAppendFromTemplate = 3630;
constexpr int kSaveAsTemplate = 3631;
constexpr int kAppendPdf = 3636;
constexpr int kReplacePdf = 3637;
constexpr int kNewGroupPdf = 3638;
constexpr int kGenerate = 3640;
constexpr int kPreviews = 3641;
constexpr int kImportPdf = 3642;
constexpr int kQuickMode = 3643;
constexpr int kAppendHostDocument = 3644;
constexpr int kReplaceHostDocument = 3645;
constexpr int kNewGroupHostDocument = 3646;
constexpr int kImportHostDocument = 3647;
constexpr int kSelectAll = 3648;
constexpr int kDeselect = 3649;
constexpr int kDeletePage = 3650;
constexpr int kRotateRight = 3651;
constexpr int kRotateLeft = 3652;
constexpr int kResetImpo = 3653;
// The layout menu: one sided, two sided, n-up, booklet, cut and stack, auto fill, bind,
// automatic sheet size, more sheets.
constexpr int kLayoutOneSided = 3658;
constexpr int kLayoutTwoSided = 3659;
constexpr int kLayoutNup = 3660;
constexpr int kLayoutBooklet = 3661;
constexpr int kLayoutCutStack = 3662;
constexpr int kLayoutAutoFill = 3663;
constexpr int kLayoutBind = 3664;
constexpr int kLayoutAutoSize = 3665;
constexpr int kLayoutMoreSheets = 3666;
constexpr int kCheckPages = 3667;
constexpr int kQuickModeTool = 3830;
// Commands that keys reach without a menu item, or before it.
constexpr int kUndo = 5007;
constexpr int kRedo = 5008;
constexpr int kSelectAllKey = 3618;
constexpr int kDeselectKey = 3619;
constexpr int kZoomIn = 4104;
constexpr int kZoomOut = 4103;
constexpr int kDeletePosition = 3827;
constexpr int kDeletePageKey = 4340;
// The file histories' entries: ten jobs from the first, ten templates from theirs.
constexpr int kHistorySize = 10;
constexpr int kFirstJobHistory = 3673;
constexpr int kFirstTemplateHistory = 3684;
// The Window menu's entries of the page windows, one per page group from this on.
constexpr int kFirstPagesWindow = 3000;

} // namespace CommandId
