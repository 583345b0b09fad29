#pragma once

#include <wx/arrstr.h>

// The GUI side's state of a generation run and the system font list.
namespace HostBridge {

// The names of the host's system fonts, filled once by request 2036 and kept.
wxArrayString& GetFontList();
// Set once the host has answered the list, even with no font: it is asked only once.
bool IsFontListFetched();
void SetFontListFetched(bool fetched);

// Set when the user cancelled the progress dialog; the host thread reads it too.
bool IsGenerationCancelled();
void SetGenerationCancelled(bool cancelled);

// Place-form requests posted since the last reset of the generation state. The reset forgets
// every count of the last run.
int GetFormsExpected();
void ResetFormsExpected();
void CountExpectedForm();

// The forms the whole run will place, counted before its requests are posted; the progress
// measures against it while the requests are still being posted. 0 when not known.
int GetFormsAnnounced();
void AnnounceForms(int count);

// The forms the host thread has placed since the last reset: it counts them as it answers,
// while its answers may still wait in the GUI thread's queue.
int GetFormsDone();
void CountFormDone();

} // namespace HostBridge
