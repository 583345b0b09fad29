#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/event.h>
#include <wx/string.h>

#include "app/controllerframe.h"
#include "app/impocontroller.h"
#include "tests/support/tempdir.h"

// Records, in one list, the controller's calls into the windows and the events it sends.
class RecordingFrame : public ControllerFrame, public wxEvtHandler {
public:
    RecordingFrame();

    bool RebuildImpoTabs() override;
    void SelectImpoTab(int impoKey) override;
    void SetImpoTabName(int impoKey, const wxString& name) override;
    bool AppendImpoTab(bool atEnd, bool recordUndo) override;
    void RequestClose() override { log.push_back("close"); }
    void RefreshAutoFillPalette() override { log.push_back("autofill"); }
    void RefreshJobPalettes() override { log.push_back("palettes"); }
    void RefreshViews() override { log.push_back("views"); }
    void ApplyUnitDisplays(LengthUnit lengthUnit, LengthUnit widthUnit) override;
    void ApplyToolBarTips(bool on) override { log.push_back(on ? "tips on" : "tips off"); }
    void ApplyPreviewState(bool on) override { log.push_back(on ? "previews on" : "previews off"); }
    void ShowSheetPosition(int sheet, int sheetCount, int total, bool first, bool last) override;
    void RefreshRulers() override { log.push_back("rulers"); }
    void SetControlState(int id, bool state) override { states[id] = state; }
    void SetControlChoice(int id, int choice) override { choices[id] = choice; }
    void SetControlValue(int id, double value, bool valid) override { values[id] = valid ? value : -1; }
    void EnableControl(int id, bool enabled) override
    {
        if (enabled)
            disabled.erase(id);
        else
            disabled.insert(id);
    }
    void ShowControl(int id, bool shown) override { shownControls[id] = shown; }
    void SetGroupLock(int id, bool locked, bool forced) override { groupLocks[id] = {locked, forced}; }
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
    // What the controls and the navigation bar were last given, by window id.
    std::map<int, bool> states;
    std::map<int, int> choices;
    std::map<int, double> values;
    std::set<int> disabled;
    std::map<int, bool> shownControls;
    // Group id: locked, forced.
    std::map<int, std::pair<bool, bool>> groupLocks;
    wxString marksDetails;
    std::string sheetPosition;
    bool hasNotebook = false;
    // The notebook appears when the controller asks for it.
    bool notebookOnRequest = false;
    bool newPreviews = false;
    bool closeAfterExport = false;
    int modeEventCount = 0;
    int lastMode = 0;

private:
    void OnEvent(wxCommandEvent& event);
};

// A settings folder and a program folder of their own, and a controller on them whose events
// end in the recording frame.
class ControllerTest : public testing::Test {
protected:
    ControllerTest();
    ~ControllerTest() override;

    wxImpoController& Controller();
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
};
