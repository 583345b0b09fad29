#pragma once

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

} // namespace DialogId
