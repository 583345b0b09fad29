#pragma once

#include "engine/controlids.h"

// The fixed window ids of the palettes' own windows and dialogs that are not option ids.
namespace PaletteId {

// The sheet-sizes dialog and its buttons.
constexpr int kSheetSizesDialog = 4336;
constexpr int kAddSheetSize = 4338;
constexpr int kDeleteSheetSize = 4340;

// The marks details palette: its groups (each group's lock is its id + 100) and
// the options of its controls that no other layer names.
constexpr int kTrimGroup = 3965;
constexpr int kCentreGroup = 3966;
constexpr int kRegistrationGroup = 3967;
constexpr int kInnerGroup = 3968;
constexpr int kBleedGroup = 3969;
constexpr int kStripGroup = 3970;
constexpr int kColourBarGroup = 3971;
constexpr int kGreyBarGroup = 3972;
constexpr int kInfoGroup = 3973;
constexpr int kCentreLineGroup = 3974;
constexpr int kGroupLockOffset = 100;
// The caption check boxes: the kinds' second ids.
constexpr int kTrimDetail = ControlId::kTrimDetail;
constexpr int kBleedDetail = ControlId::kBleedDetail;
constexpr int kRegistrationDetail = ControlId::kRegistrationDetail;
constexpr int kInfoDetail = ControlId::kInfoDetail;
constexpr int kCentreDetail = ControlId::kCentreDetail;
constexpr int kInnerDetail = ControlId::kInnerDetail;
constexpr int kColourBarDetail = ControlId::kColourBarDetail;
constexpr int kGreyBarDetail = ControlId::kGreyBarDetail;
constexpr int kStripDetail = ControlId::kStripDetail;
constexpr int kCentreLineDetail = ControlId::kCentreLineDetail;
// Radio choices: four positions left, right, top, bottom from the first id; three styles.
constexpr int kColourBarLeft = 3701;
constexpr int kGreyBarLeft = 3705;
constexpr int kMarksBlack = 3709;
constexpr int kMarksRegistrationColour = 3710;
constexpr int kInfoLeft = 3711;
constexpr int kStripLeft = 3715;
constexpr int kProcessAndSpot = 3719;
constexpr int kProcessOnly = 3720;
constexpr int kInnerStyle1 = 3721;
constexpr int kRegistrationStyle1 = 3724;
constexpr int kHorizontalBoth = 3730;
constexpr int kHorizontalBack = 3731;
constexpr int kHorizontalFront = 3732;
constexpr int kVerticalBoth = 3733;
constexpr int kVerticalBack = 3734;
constexpr int kVerticalFront = 3735;
constexpr int kNumberSidesAlike = 3736;
constexpr int kNumberSidesApart = 3737;
// Flags.
constexpr int kRegistrationPageCentre = ControlId::kRegistrationPageCentre;
constexpr int kRegistrationSheetEdge = ControlId::kRegistrationSheetEdge;
constexpr int kRegistrationSheetCentre = ControlId::kRegistrationSheetCentre;
constexpr int kInnerAtEdges = ControlId::kInnerAtEdges;
constexpr int kInnerAtCentres = ControlId::kInnerAtCentres;
constexpr int kBleedMarksByBleed = ControlId::kBleedMarksByBleed;
constexpr int kInfoDate = ControlId::kInfoDate;
constexpr int kInfoColourNames = ControlId::kInfoColourNames;
constexpr int kInfoSheetNumber = ControlId::kInfoSheetNumber;
constexpr int kInfoNumberFrom = ControlId::kInfoNumberFrom;
constexpr int kInfoOwnText = ControlId::kInfoOwnText;
constexpr int kCentreMarksSheet = ControlId::kCentreMarksSheet;
constexpr int kCentreMarksPages = ControlId::kCentreMarksPages;
constexpr int kInfoJobName = ControlId::kInfoJobName;
// Lengths and line widths.
constexpr int kTrimDistance = 3900;
constexpr int kTrimLength = 3901;
constexpr int kCentreDistance = 3902;
constexpr int kCentreLength = 3903;
constexpr int kRegistrationSize = 3904;
constexpr int kRegistrationDistance = 3905;
constexpr int kInnerSize = 3906;
constexpr int kBleedMarkLength = 3908;
constexpr int kTrimBleedTop = 3909;
constexpr int kTrimBleedBottom = 3910;
constexpr int kTrimBleedLeft = 3911;
constexpr int kTrimBleedRight = 3912;
constexpr int kCommonDistance = 3913;
constexpr int kCommonLength = 3914;
constexpr int kCentreLineDistance = 3915;
constexpr int kTrimWidth = 3923;
constexpr int kCentreWidth = 3924;
constexpr int kRegistrationWidth = 3925;
constexpr int kInnerWidth = 3926;
constexpr int kBleedMarkWidth = 3927;
constexpr int kCommonWidth = 3928;
constexpr int kCentreLineWidth = 3929;
// The info line's preview and the trim-bleed panel's own lock, which the job does not keep.
constexpr int kInfoPreview = 3950;
constexpr int kTrimBleedLock = 4061;

// The info palette: its groups (a group's lock button has the group's id + 100) and the
// numbering-order and creep-correction panels of its second page.
constexpr int kMarginsGroup = 3955;
constexpr int kBleedsGroup = 3956;
constexpr int kSpacingGroup = 3957;
constexpr int kCellSizeGroup = 3959;
constexpr int kPositionSizeGroup = 3960;
constexpr int kCorrectionPanel = 4091;
constexpr int kOrderPanel = 4092;

// The auto-fill palette's own buttons.
constexpr int kPreviousImpo = 3858;
constexpr int kNextImpo = 3859;

// Marks palette: the kinds of marks, the named settings and the details button.
constexpr int kTrimMarks = ControlId::kTrimMarks;
constexpr int kBleedMarks = ControlId::kBleedMarks;
constexpr int kRegMarks = ControlId::kRegistrationMarks;
constexpr int kInfoLine = ControlId::kInfoLine;
constexpr int kCentreMarks = ControlId::kCentreMarks;
constexpr int kInnerMarks = ControlId::kInnerMarks;
constexpr int kColourBar = ControlId::kColourBar;
constexpr int kGreyBar = ControlId::kGreyBar;
constexpr int kStrip = ControlId::kStrip;
constexpr int kCentreLines = ControlId::kCentreLines;
constexpr int kMarksDetailsButton = 3862;
constexpr int kMarksPresetCombo = 4096;
constexpr int kMarksPresets = 4130;
constexpr int kDetailsMarksPresets = 4131;

} // namespace PaletteId
