#pragma once

#include "widgets/toolframe.h"

class wxImpoController;
class wxMessageList;
class wxNotebook;
class wxWindow;

// The job-check results: information, warnings and errors, one notebook page each with the
// count in its caption and an icon on its tab, and a summary in the status bar. While it is
// open the job is checked in the background after every change.
class wxCheckFrame : public wxToolFrame {
public:
    static constexpr int kInformationPage = 0;
    static constexpr int kWarningsPage = 1;
    static constexpr int kErrorsPage = 2;

    wxCheckFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxString& name, int dockType,
                 wxImpoController& controller, long panelStyle);
    ~wxCheckFrame() override;

    // The window's update operation shows the controller's current results.
    void Update() override { UpdateStatus(); }
    void UpdateStatus();
    void UpdatePageCaptions(wxMessageList& list, int kind, const wxString& caption, int page);

    wxNotebook* GetNotebook() const { return m_notebook; }
    wxMessageList* GetList(int page) const;

private:
    wxImpoController& m_controller;
    wxMessageList* m_information = nullptr;
    wxMessageList* m_warnings = nullptr;
    wxMessageList* m_errors = nullptr;
    wxNotebook* m_notebook = nullptr;
    bool m_updating = false;
};

// Builds the check palette over the main window; opening it switches the job check on.
wxCheckFrame* BuildCheckPalette(wxWindow* mainFrame, wxImpoController& controller);
