#pragma once

#include <wx/string.h>

#include "foundation/lengthunit.h"

class DRect;
class Margins;

// What one notice of change says changed; with nothing set only the canvas repaints. The
// main window refreshes each view once for a notice.
enum JobChanges : int {
    // The current imposition was recalculated: the controls have been set, and the canvas,
    // the page windows and the automatic-filling palette follow.
    kLayoutChanged = 1,
    // The pages or their use: the page windows follow.
    kPagesChanged = 2,
    // Every palette and the navigation bar follow.
    kAllChanged = 4,
};

// What the controller needs of the main window and the windows it owns. The controller
// knows no window class of the system; the main window implements this and hands itself
// over when it creates the controller. Every operation does nothing for a window that does
// not exist yet.
class ControllerFrame {
public:
    virtual ~ControllerFrame() = default;

    // The impositions notebook: false when there is none.
    virtual bool RebuildImpoTabs() = 0;
    virtual void SelectImpoTab(int impoKey) = 0;
    virtual void SetImpoTabName(int impoKey, const wxString& name) = 0;
    // The notebook adds an imposition after the current one (or at the end); false when
    // there is no notebook.
    virtual bool AppendImpoTab(bool atEnd, bool recordUndo) = 0;
    // The main window is asked to close, as the user's close would; it may refuse.
    virtual void RequestClose() = 0;

    // The one notice of a change (JobChanges bits).
    virtual void ShowChange(int changes) = 0;
    // The numeric fields take the job's units.
    virtual void ApplyUnitDisplays(LengthUnit lengthUnit, LengthUnit widthUnit) = 0;
    virtual void ApplyToolBarTips(bool on) = 0;
    // Page previews switched: the canvas takes the focus; when they are off the busy
    // animation stops and the canvas's queued preview requests are cancelled.
    virtual void ApplyPreviewState(bool on) = 0;
    // The controls of the palettes and the navigation bar, by window id. Each does nothing
    // while no window with the id is open or the window is not of the kind the call needs.
    // Check boxes, radio buttons and image panels.
    virtual void SetControlState(int id, bool state) = 0;
    // Alignment panels; choices count from 1.
    virtual void SetControlChoice(int id, int choice) = 0;
    // Numeric fields.
    virtual void SetControlValue(int id, double value, bool valid) = 0;
    virtual void EnableControl(int id, bool enabled) = 0;
    virtual void ShowControl(int id, bool shown) = 0;
    // Group panels and lock panels: the lock state, and whether the job forces the lock.
    virtual void SetGroupLock(int id, bool locked, bool forced) = 0;
    // The marks details palette follows the current imposition, after its controls.
    virtual void UpdateMarksDetails(bool oneSided, const wxString& infoText, const wxString& faceName,
                                    const wxString& stripPath, int fontSize, int fontStyle, int fontWeight) = 0;
    // A palette shows one of its pages (the quick layouts follow the sides).
    virtual void SelectPalettePage(int /*paletteId*/, int /*page*/) {}
    // The palettes' own parts of the refresh; a frame without palettes leaves them out.
    // Three-state check boxes: 0 unchecked, 1 checked, 2 undetermined (unchecked on a box
    // without the third state).
    virtual void SetControlThreeState(int /*id*/, int /*state*/) {}
    // Shows the control or hides it, and lays its palette out again, which repaints it.
    virtual void ShowPaletteControl(int /*id*/, bool /*shown*/) {}
    // The numbering-order panel: the page the selected sides show (-1 where they differ) and
    // their counting direction; the creep-correction panel: their direction (5 mixed).
    virtual void ShowSelectedPage(int /*source*/, int /*page*/, bool /*severalSources*/, bool /*booklet*/,
                                  bool /*common*/)
    {
    }
    virtual void ShowSelectedOrder(bool /*fromBeginning*/, bool /*booklet*/, bool /*common*/) {}
    virtual void ShowCreepDirection(int /*direction*/) {}
    // The navigation bar's busy animation shows while previews are on; off stops it.
    virtual void ShowBusyAnimation(bool /*previewsOn*/) {}
    // The creep illustrations.
    virtual void SetIllustrationValue(int /*id*/, double /*value*/) {}
    // The navigation bar's label; total is -1 with a single imposition.
    virtual void ShowSheetPosition(int sheet, int sheetCount, int total, bool first, bool last) = 0;
    // The two rulers repaint and move their lock buttons to the gaps.
    virtual void RefreshRulers() = 0;

    // Page previews that arrived for the canvas since it was last painted.
    virtual bool HasNewCanvasPreviews() = 0;
    // The user chose to close the main window after an export without being asked again.
    virtual bool IsCloseAfterExportRemembered() = 0;
    // The bridge's counters and close request, before a generation run.
    virtual void ResetGenerationState() = 0;
    // The main window closes once the export has ended.
    virtual void PrepareCloseAfterExport() = 0;
    // The units of the code that has no job at hand (requests to the host).
    virtual void SetCurrentUnits(LengthUnit lengthUnit, LengthUnit widthUnit) = 0;

    // The panels of named settings; each does nothing while its window is not open.
    // The sheet-size panel shows the sheet, its non-printable margins and the layout's
    // minimum size, enabled while the size is manual.
    virtual void ShowSheetSize(const Margins&, double, double, const DRect&, bool) {}
    // The marks presets select the entry that matches the current marks, or mark the name.
    virtual void SyncMarksPresets() {}
    // The sheet-size panel and the marks presets take the job's units, their values converted.
    virtual void ApplyPresetUnits(LengthUnit, LengthUnit) {}
};
