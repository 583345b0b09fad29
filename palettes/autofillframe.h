#pragma once

#include "widgets/paletteframe.h"

class SpinText;
class wxButton;
class wxCheckBox;
class wxImpoController;
class wxLabel;

// The auto-fill palette (window 3611, "autofill"): the job's automatic filling with the
// current imposition's name, its position sides, the pages placed and left over, its sheet
// limit, and buttons to the previous and the next imposition.
class wxAutoFillFrame : public wxPaletteFrame {
public:
    wxAutoFillFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxString& windowName,
                    int dockType, wxImpoController& controller);

    void RefreshContent() override { UpdateCounts(); }
    void UpdateCounts();

    wxLabel* GetNameLabel() const { return m_nameLabel; }
    wxLabel* GetUniqueCaption() const { return m_uniqueCaption; }
    wxLabel* GetUniqueValue() const { return m_uniqueValue; }
    wxLabel* GetFullCaption() const { return m_fullCaption; }
    wxLabel* GetFullValue() const { return m_fullValue; }
    wxLabel* GetLeftValue() const { return m_leftValue; }
    wxButton* GetPreviousButton() const { return m_prevButton; }
    wxButton* GetNextButton() const { return m_nextButton; }

private:
    void BuildControls();
    wxLabel* NewLabel(const wxString& text, const char* tipKey, int id = wxID_ANY);
    void AddRow(wxWindow* left, wxWindow* right, int rightBorderFlags = 0, int rightBorder = 0);
    void OnPrevious(wxCommandEvent& event);
    void OnNext(wxCommandEvent& event);
    void SelectNeighbour(bool next);

    wxImpoController& m_controller;
    wxLabel* m_nameLabel = nullptr;
    wxLabel* m_uniqueCaption = nullptr;
    wxLabel* m_uniqueValue = nullptr;
    wxLabel* m_fullCaption = nullptr;
    wxLabel* m_fullValue = nullptr;
    wxLabel* m_leftValue = nullptr;
    SpinText* m_maxField = nullptr;
    wxCheckBox* m_limitCheck = nullptr;
    wxButton* m_prevButton = nullptr;
    wxButton* m_nextButton = nullptr;
};

// Creates the palette for the main window with its own construction values.
wxPaletteFrame* BuildAutoFillPalette(wxWindow* mainFrame, wxImpoController& controller);
