#pragma once

#include <cstdint>

#include <wx/font.h>
#include <wx/string.h>

class SyncEvent;
class wxThreadEvent;

// What the GUI thread does with the host's answers, and the small GUI-side services that
// belong to them. GUI thread only, unless said otherwise.
namespace HostBridge {

using HostWindowHandle = std::uintptr_t;

// Every thread event except 2000, 2001 and 2022. While stopped only 2004, 2013, 2014 and
// 2023 are acted on.
void OnHostEvent(wxThreadEvent& event);

wxString GetHostDocumentPath();

// A primary handle replaces the primary window and the secondary is then ignored; without
// a primary, a secondary handle replaces the secondary window.
void SetHostWindows(HostWindowHandle primary, HostWindowHandle secondary);
// Brings a host window to the top; set by the plug-in entry, callable from the GUI thread.
using HostWindowRaiser = void (*)(HostWindowHandle window);
void SetHostWindowRaiser(HostWindowRaiser raiser);
// Shows the user a PDF file the host saved; false when nothing could be started to show it.
// Set by the plug-in entry, callable from the GUI thread.
using SavedFileShower = bool (*)(const wxString& path);
void SetSavedFileShower(SavedFileShower shower);

void SetCloseAfterExportRemembered(bool remembered);
bool IsCloseAfterExportRemembered();

// Before a generation run.
void ResetGenerationState();
int GetGenerationErrorCount();
// The host errors received since the program started (event 2015), each shown in a box.
int GetHostErrorCount();
int GetFormsPlaced();
// Close the main window when the generation has ended; true when nothing holds it open now.
bool PrepareCloseAfterExport();
bool IsCloseRequested();
void ClearCloseAfterExportRequest();
void CloseMainWindow();

void ShowError(const wxString& text);
bool IsErrorShowing();
void ChooseColours();

// A font of the face when the system has it, else the default face, else the user's choice;
// an invalid font when none can be had.
wxFont CreateCheckedFont(int pointSize, wxFontFamily family, wxFontStyle style, wxFontWeight weight,
                         const wxString& faceName);

void SetPreviewRenderingSuspended(bool suspended);
bool IsPreviewRenderingSuspended();
// Whether previews were held back for the window while rendering was suspended.
bool HasNewPreviews(int windowId);
// Forgets every preview of a source file that changed.
void DiscardDocumentPreviews(const wxString& path);

void OnGenerationStep();
// While the GUI thread posts a generation's requests: the progress dialog shows where the
// host stands and takes the user's Cancel; the main loop does not run meanwhile.
void FollowGeneration();
// The user cancelled the progress dialog: the generation is abandoned, and an output the host
// is writing is not saved. Once per run.
void CancelGeneration();
void OnExportFinished();

// The unload's acknowledgement of event 2014, signalled by the GUI thread; any thread.
void SetUnloadAcknowledgement(SyncEvent* event);

} // namespace HostBridge
