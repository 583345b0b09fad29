#pragma once

#include "engine/controlids.h"

// The fixed window ids of the dialogs: the controller's refresh finds controls by id across
// all windows, so no id here is used by another window at the same time.
namespace DialogId {

// The buttons that end a dialog.
constexpr int kOk = 5100;
constexpr int kCancel = 5101;

// Preferences.
constexpr int kLengthUnits = 4081;
constexpr int kWidthUnits = 4082;
constexpr int kLanguage = 4084;
constexpr int kAskSave = 4087;
constexpr int kStartAction = 4088;
constexpr int kCloseAfterGenerate = 4089;
constexpr int kToolTips = 4090;
constexpr int kResetAnswers = 4342;
constexpr int kToolTipsLabel = 4349;

// ---- Page windows ----
// Page windows take the first free id of this range; their update-UI events carry it.
constexpr int kPagesWindowFirst = 3500;
constexpr int kPagesWindowLast = 3599;
constexpr int kPagesWindowCount = kPagesWindowLast - kPagesWindowFirst + 1;

// Commands of the common keys that reach a page window, and the Delete key of its list.
constexpr int kSelectAll = CommandId::kSelectAllKey;
constexpr int kSelectNone = CommandId::kDeselectKey;
constexpr int kAppendPdf = CommandId::kAppendPdf;
constexpr int kDeletePage = CommandId::kDeletePageKey;

// The list's timers.
constexpr int kAutoScrollTimer = 1010;
constexpr int kDragTimer = 1011;

// Property fields of a page window; sides 0 top, 1 right, 2 bottom, 3 left.
constexpr int kPageRepeat = 4121;
constexpr int kPageScale = 4122;
constexpr int kTrimLeft = 3893;
constexpr int kTrimRight = 3894;
constexpr int kTrimTop = 3895;
constexpr int kTrimBottom = 3896;
constexpr int kBleedLeft = 3916;
constexpr int kBleedRight = 3917;
constexpr int kBleedTop = 3918;
constexpr int kBleedBottom = 3919;
constexpr int kPageBleedGroup = 3962;
constexpr int kPageTrimGroup = 3963;
// A lock group's button has the group's id + 100.
constexpr int kBleedLock = kPageBleedGroup + 100;
constexpr int kTrimLock = kPageTrimGroup + 100;

// The pages list's context menu.
constexpr int kSizeSmall = 4355;
constexpr int kSizeMid = 4356;
constexpr int kSizeBig = 4357;
constexpr int kSizePreview = 4358;
constexpr int kSizePreviewBig = 4359;
constexpr int kSizeMenu = 4360;
constexpr int kSelAll = 4361;
constexpr int kSelNone = 4362;
constexpr int kSelInvert = 4363;
constexpr int kSelFirstLast = 4364;
constexpr int kSelTwoFirstLast = 4365;
constexpr int kSelFirstHalf = 4366;
constexpr int kSelSecondHalf = 4367;
constexpr int kSelEverySecond = 4368;
constexpr int kSelMenu = 4369;
constexpr int kDeleteSelected = 4370;
constexpr int kInsertBlank = 4371;
constexpr int kImportPdf = 4372;
constexpr int kMarkAll = 4373;
constexpr int kMarkNone = 4374;
constexpr int kMarkInvert = 4375;
constexpr int kMarkOrphan = 4376;
constexpr int kMarkSelected = 4377;
constexpr int kMarkNoneSelected = 4378;
constexpr int kMarkMenu = 4379;
constexpr int kNewGroup = 4380;
constexpr int kRenameGroup = 4381;
constexpr int kDeleteGroup = 4382;
constexpr int kRotateMenu = 4383;
constexpr int kRotateNone = 4384;
constexpr int kRotateRight = 4385;
constexpr int kRotateHalf = 4386;
constexpr int kRotateLeft = 4387;
constexpr int kRepeatMenu = 4388;
constexpr int kRepeatNone = 4389;
// Count k (from 0) of the repeat submenu has kRepeatFirstCount + k, up to kRepeatLastCount.
constexpr int kRepeatFirstCount = 4390;
constexpr int kRepeatLastCount = 4418;
constexpr int kRepeatOther = 4419;
constexpr int kScaleMenu = 4420;
constexpr int kScaleNone = 4421;
constexpr int kScale100 = 4422;
constexpr int kScaleFit = 4423;
constexpr int kScaleFill = 4424;
constexpr int kScaleOther = 4425;
// Letter k (0 = "A") of the rename submenu.
constexpr int kGroupLetterFirst = 4426;
constexpr int kGroupLetterLast = 4526;

} // namespace DialogId
