#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

#include "foundation/lengthunit.h"

class SpinText;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxImpoController;
class wxRadioBox;

// The program-wide preferences the controller keeps. Most choices go to the controller the
// moment they are made; the language and the number of undo steps wait for OK.
//
// The main window opens it with ShowPrefDialog, then refreshes its palettes.
class wxPrefDialog : public wxDialog {
public:
    // The controller must outlive the dialog.
    wxPrefDialog(wxWindow* parent, wxWindowID id, wxImpoController& controller, const wxString& title,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_DIALOG_STYLE);

    // The language entries of the folder's "Trovane*.lng" files in listing order ("EN - English",
    // or the code alone for a file without a "[lang=" line); selected receives the index of the
    // entry whose code is currentCode, or stays -1.
    static wxArrayString ListLanguages(const wxString& programFolder, const wxString& currentCode, int& selected);

    // Unit radio items: mm, cm, inch, pt. Codes without an item show the first one.
    static int UnitToItem(LengthUnit unit);
    static LengthUnit ItemToUnit(int item);

private:
    void BuildControls();
    void OnLengthUnits(wxCommandEvent& event);
    void OnWidthUnits(wxCommandEvent& event);
    void OnStartAction(wxCommandEvent& event);
    void OnAskSave(wxCommandEvent& event);
    void OnCloseAfterGenerate(wxCommandEvent& event);
    void OnToolTips(wxCommandEvent& event);
    void OnToolTipsLabel(wxCommandEvent& event);
    void OnReset(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnClose(wxCloseEvent& event);

    wxRadioBox* m_lengthUnits = nullptr;
    wxRadioBox* m_widthUnits = nullptr;
    wxChoice* m_language = nullptr;
    wxArrayString m_languages;
    wxCheckBox* m_askSave = nullptr;
    wxCheckBox* m_closeAfterGenerate = nullptr;
    wxRadioBox* m_startAction = nullptr;
    SpinText* m_undoSteps = nullptr;
    wxCheckBox* m_toolTips = nullptr;
    wxButton* m_reset = nullptr;
    wxImpoController& m_controller;
};

// Shows the dialog modally unless another modal action is running; false when it was not shown.
bool ShowPrefDialog(wxWindow* parent, wxImpoController& controller);
