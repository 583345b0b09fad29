#pragma once

#include <functional>

class wxDialog;

// Plays the user in front of a modal dialog: once a dialog's modal loop runs, the action is
// called with it (to tick boxes or click buttons). A dialog still open after the time limit
// is ended with kAbandonedModal, so a test fails instead of waiting for ever; so does an
// action whose dialog never comes, after two minutes. Both limits are bases, scaled by the
// tests' one factor (tests/support/testtimescale.h).
constexpr int kAbandonedModal = -99;

void WhenModal(std::function<void(wxDialog&)> action, int timeLimitMs = 10000);

// How many dialogs were ended by the time limit since the running test began: a test that
// expects a dialog to end by itself checks that this did not grow.
int AbandonedModalCount();

// A test begins: no dialog abandoned yet (a suite run whole counts each test apart).
void ResetAbandonedModalCount();

// Forgets every action not yet run, so none reaches a later test's dialog. An action still
// waiting for its dialog fails the running test: the dialog it was there for never came.
void CancelModalActions();

// The same, for a test that allows the dialog not to come: a waiting action goes without a word.
void ForgetModalActions();

// The modal dialog the user can reach, or none. A dialog shown from another's loop stands over
// it, and the one below cannot end before it: answering the one below first left its loop
// running for ever. Dialogs are made as they are shown, so the newest modal one is on top.
wxDialog* TopModalDialog();

// Whether the dialog is still there and modal; it need not be alive.
bool IsModalDialog(const wxDialog* dialog);

// Clicks the button with the id in the dialog, as the user would.
void ClickButton(wxDialog& dialog, int id);

// The Escape key as the toolkit hands it to the dialog: a display without a window manager
// delivers no real keys to a modal dialog.
void PressEscape(wxDialog& dialog);

// Alt+F4 as the toolkit hands it to the dialog; without a window manager nobody else turns it
// into closing the window.
void PressAltF4(wxDialog& dialog);
