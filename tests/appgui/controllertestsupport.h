#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/event.h>
#include <wx/string.h>

#include "app/controllerframe.h"
#include "app/impocontroller.h"
#include "foundation/drect.h"
#include "tests/support/tempdir.h"

class PageSources;

// Records, in one list, the controller's calls into the windows and the events it sends.
class RecordingFrame : public ControllerFrame, public wxEvtHandler {
public:
    RecordingFrame();

    bool RebuildImpoTabs() override;
    void SelectImpoTab(int impoKey) override;
    void SetImpoTabName(int impoKey, const wxString& name) override;
    bool AppendImpoTab(bool atEnd, bool recordUndo) override;
    void RequestClose() override { log.push_back("close"); }
    // One entry per notice: "show" and what it says changed.
    void ShowChange(int changes) override;
    // The notices that said this changed ("layout", "pages", "all").
    int CountShown(const std::string& change) const;
    void ApplyUnitDisplays(LengthUnit lengthUnit, LengthUnit widthUnit) override;
    void ApplyToolBarTips(bool on) override { log.push_back(on ? "tips on" : "tips off"); }
    void ApplyPreviewState(bool on) override { log.push_back(on ? "previews on" : "previews off"); }
    void ShowSheetPosition(int sheet, int sheetCount, int total, bool first, bool last) override;
    void RefreshRulers() override
    {
        log.push_back("rulers");
        Step("rulers");
    }
    void SetControlState(int id, bool state) override
    {
        states[id] = state;
        Step("options");
    }
    void SetControlChoice(int id, int choice) override
    {
        choices[id] = choice;
        Step("alignment");
    }
    void SetControlValue(int id, double value, bool valid) override
    {
        values[id] = valid ? value : -1;
        Step("fields");
    }
    void EnableControl(int id, bool enabled) override
    {
        if (enabled)
            disabled.erase(id);
        else
            disabled.insert(id);
        Step("enabling");
    }
    void ShowControl(int id, bool shown) override
    {
        shownControls[id] = shown;
        Step("buttons");
    }
    void SetControlThreeState(int id, int state) override
    {
        threeStates[id] = state;
        Step("spacing");
    }
    void SetGroupLock(int id, bool locked, bool forced) override
    {
        groupLocks[id] = {locked, forced};
        Step("locks");
    }
    void ShowPaletteControl(int id, bool shown) override
    {
        shownControls[id] = shown;
        Step("follow");
    }
    void SelectPalettePage(int paletteId, int page) override
    {
        palettePages[paletteId] = page;
        Step(paletteId == 3613 ? "info page" : "palette page");
    }
    void ShowSelectedPage(int source, int page, bool severalSources, bool booklet, bool common) override;
    void ShowSelectedOrder(bool fromBeginning, bool booklet, bool common) override;
    void ShowCreepDirection(int direction) override
    {
        creepDirection = direction;
        Step("creep direction");
    }
    void ShowBusyAnimation(bool previewsOn) override
    {
        busyShown = previewsOn;
        Step("busy");
    }
    void SetIllustrationValue(int id, double value) override
    {
        illustrations[id] = value;
        Step("illustrations");
    }
    void UpdateMarksDetails(bool oneSided, const wxString& infoText, const wxString& faceName,
                            const wxString& stripPath, int fontSize, int fontStyle, int fontWeight) override
    {
        marksDetails = wxString::Format("%d|%s|%s|%s|%d|%d|%d", oneSided, infoText, faceName, stripPath, fontSize,
                                        fontStyle, fontWeight);
    }
    bool HasNewCanvasPreviews() override { return newPreviews; }
    bool IsCloseAfterExportRemembered() override { return closeAfterExport; }
    void ResetGenerationState() override { log.push_back("reset generation"); }
    void PrepareCloseAfterExport() override { log.push_back("close after export"); }
    void SetCurrentUnits(LengthUnit lengthUnit, LengthUnit widthUnit) override;

    std::vector<std::string> log;
    // The refresh steps in the order they reached the frame, each run of calls once.
    std::vector<std::string> steps;
    // What the controls and the navigation bar were last given, by window id.
    std::map<int, bool> states;
    std::map<int, int> choices;
    std::map<int, double> values;
    std::set<int> disabled;
    std::map<int, bool> shownControls;
    // Group id: locked, forced.
    std::map<int, std::pair<bool, bool>> groupLocks;
    wxString marksDetails;
    std::map<int, int> threeStates;
    std::map<int, double> illustrations;
    std::map<int, int> palettePages;
    std::string selectedPage;
    std::string selectedOrder;
    int creepDirection = -1;
    bool busyShown = false;
    std::string sheetPosition;
    bool hasNotebook = false;
    // The notebook appears when the controller asks for it.
    bool notebookOnRequest = false;
    bool newPreviews = false;
    bool closeAfterExport = false;
    int modeEventCount = 0;
    int lastMode = 0;

private:
    void Step(const std::string& name)
    {
        if (steps.empty() || steps.back() != name)
            steps.push_back(name);
    }
    void OnEvent(wxCommandEvent& event);
};

// A settings folder and a program folder of their own, and a controller on them whose events
// end in the recording frame.
class ControllerTest : public testing::Test {
protected:
    ControllerTest();
    ~ControllerTest() override;

    wxImpoController& Controller();
    // The next controller that Controller() makes runs its job check under this.
    void UseCheckControl(std::unique_ptr<CheckControl> checkControl);
    // Destroys the controller, which writes the settings.
    void CloseController();
    void WriteUserSettings(const std::string& text);
    wxString ReadUserSetting(const wxString& key);
    wxString ProgramFolder() const;

    TempDir settingsDir;
    TempDir programDir;
    RecordingFrame frame;

private:
    std::unique_ptr<wxImpoController> m_controller;
    std::unique_ptr<CheckControl> m_nextCheckControl;
};

// Puts pages 1 to count of one PDF at the end of a group, made when missing, each used by the
// given impositions and, when a trim box is given, trimmed to it.
void AddSourcePages(PageSources& sources, int groupId, int count, const std::vector<int>& usageKeys,
                    const std::optional<DRect>& trimBox = std::nullopt, const wxString& file = "/src/pages.pdf");
