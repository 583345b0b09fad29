#pragma once

#include <memory>

#include <wx/frame.h>
#include <wx/timer.h>

#include "app/controllerframe.h"
#include "host/mainframefactory.h"

class WaitDialog;
class wxCommandEvent;
class wxImpoController;
class wxThreadEvent;

// The main window, as far as the host bridge, the application object and the controller need
// it: start-up and shut-down steps, deferred commands, the command timer, and the controller,
// which it owns and keeps on its handler chain.
class MainFrame : public wxFrame, public HostMainFrame, public ControllerFrame {
public:
    static constexpr int kCommandTimerId = 1001;

    MainFrame(wxWindow* parent, const wxString& programPath, wxWindowID id, const wxString& title,
              const wxPoint& pos, const wxSize& size, long style);
    ~MainFrame() override;

    wxFrame& GetFrame() override { return *this; }

    // Start-up.
    void LoadState() override;
    void DestroyStartupDialog() override;
    void ForgetStartupDialog() override { m_startupDialog = nullptr; }
    void EndStartup() override { m_startingUp = false; }
    bool IsStartingUp() const { return m_startingUp; }
    void FinishStartup() override;
    void ForceNotebookLayout() override;

    void StopBackgroundWork() override;
    bool JobUsesFile(const wxString& path) const override;
    void OnThreadEvent(wxThreadEvent& event) override;

    void RefreshCanvas() override;
    void RefreshCheckPalette();

    void StartCommandTimer(int milliseconds) override;
    const wxString& GetProgramPath() const { return m_programPath; }
    wxImpoController& GetController() { return *m_controller; }

    // What the controller needs of the windows; most of them do not exist yet.
    bool RebuildImpoTabs() override { return false; }
    void SelectImpoTab(int) override {}
    void SetImpoTabName(int, const wxString&) override {}
    bool AppendImpoTab(bool, bool) override { return false; }
    void RequestClose() override { Close(false); }
    void RefreshAutoFillPalette() override {}
    void RefreshJobPalettes() override {}
    void RefreshViews() override;
    void ApplyUnitDisplays(LengthUnit, LengthUnit) override {}
    void ApplyToolBarTips(bool) override {}
    void ApplyPreviewState(bool on) override;
    void ShowSheetPosition(int sheet, int sheetCount, int total, bool first, bool last) override;
    void RefreshRulers() override;
    void SetControlState(int id, bool state) override;
    void SetControlChoice(int, int) override {}
    void SetControlValue(int, double, bool) override {}
    void EnableControl(int id, bool enabled) override;
    void ShowControl(int id, bool shown) override;
    bool HasNewCanvasPreviews() override { return false; }
    bool IsCloseAfterExportRemembered() override;
    void ResetGenerationState() override;
    void PrepareCloseAfterExport() override;
    void SetCurrentUnits(LengthUnit lengthUnit, LengthUnit widthUnit) override;

private:
    // What the controls report goes to the controller's setters; the records of the system's
    // events are passed on, and such an event without its record is ignored.
    void OnOption(wxCommandEvent& event);
    void OnImageButton(wxCommandEvent& event);
    void OnLockToggled(wxCommandEvent& event);
    void OnRadioPanelChanged(wxCommandEvent& event);
    void OnValueChanged(wxCommandEvent& event);
    void OnPopupValue(wxCommandEvent& event);
    void OnControlStateQuery(wxCommandEvent& event);
    void OnLabelClick(wxCommandEvent& event);
    void OnNavigate(wxCommandEvent& event);
    void OnNavigationCommand(wxCommandEvent& event);
    // While an in-place editor is open, Delete, Home and End must reach it.
    void OnEditorOpened(wxCommandEvent& event);
    void OnEditorClosed(wxCommandEvent& event);

    void OnClose(wxCloseEvent& event);
    void OnRefreshHint(wxCommandEvent& event);
    void OnCommandTimer(wxTimerEvent& event);
    void OnUpdateTitle(wxUpdateUIEvent& event);

    wxString m_programPath;
    WaitDialog* m_startupDialog = nullptr;
    bool m_startingUp = true;
    wxTimer m_commandTimer;
    std::unique_ptr<wxImpoController> m_controller;

    // A table of the class: once the frame's own destructor has run it is no longer
    // consulted, so that children going later cannot reach the controller that went first.
    wxDECLARE_EVENT_TABLE();
};
