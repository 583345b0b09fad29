#pragma once

#include <vector>

#include "widgets/paletteframe.h"
#include "widgets/typedvalue.h"

class wxBoxSizer;
class wxCommandEvent;
class wxFocusEvent;
class wxGPanel;
class wxImpoController;
class wxLabel;
class wxStaticText;
class wxTextCtrl;

// How each kind of printer's mark is drawn: the common sizes, and per kind its own sizes,
// style and position in a titled group of its own, with the info line's text, font and the
// strip's PDF file. A floating palette of two columns; its controls carry option ids and the
// controller refreshes them after every change.
class wxMarksDetailsFrame : public wxPaletteFrame, public TypedValue {
public:
    wxMarksDetailsFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxString& name,
                        wxImpoController& controller, long panelStyle);
    ~wxMarksDetailsFrame() override;

    // Group panels join the group list and take the job mode as their lock mode.
    void AddControl(wxWindow* window, int border, bool shownMinimised, bool expandedOnly, int modeMask, int flags,
                    int column) override;
    void SetJobMode(int mode) override;
    void UpdateMarksDetails(bool oneSided, const wxString& infoText, const wxString& faceName,
                            const wxString& stripPath, int fontSize, int fontStyle, int fontWeight) override;
    // The info text typed and not yet left.
    bool TakeTypedValue() override;

    void ChooseInfoFont(wxCommandEvent& event);
    // True when a file was chosen (and sent to the controller).
    bool ChooseStripFile();
    void OnLoadStrip(wxCommandEvent& event);
    void OnCustomStrip(wxCommandEvent& event);
    void OnInfoText(wxCommandEvent& event);
    void OnInfoTextFocusLost(wxFocusEvent& event);

    const std::vector<wxGPanel*>& GetGroups() const { return m_groups; }
    wxGPanel* FindGroup(int id) const;
    const std::vector<wxStaticText*>& GetColourLabels() const { return m_colourLabels; }
    wxLabel* GetPreview() const { return m_preview; }
    wxTextCtrl* GetInfoTextField() const { return m_infoText; }

private:
    class GroupBuilder;

    void BuildSizesGroup();
    void BuildTrimGroup();
    void BuildCentreGroup();
    void BuildBleedGroup();
    void BuildRegistrationGroup();
    void BuildInnerGroup();
    void BuildBarGroup(int id, int checkId, const char* key, const char* tipKey, int firstPosition);
    void BuildStripGroup();
    void BuildCentreLineGroup();
    void BuildInfoGroup();
    void AddGroup(wxGPanel* group, bool expandedOnly, int modeMask, int flags, int column);

    void UpdateFontPreview();
    void UpdatePreviewText(bool& colourNames, bool& processOnly);
    void WrapPreview(wxGPanel& infoGroup);
    void UpdateColourNames(wxGPanel& infoGroup, bool colourNames, bool processOnly);
    void SendInfoText(wxWindow& sender);

    wxImpoController& m_controller;
    std::vector<wxGPanel*> m_groups;
    std::vector<wxStaticText*> m_colourLabels;
    wxTextCtrl* m_infoText = nullptr;
    wxLabel* m_preview = nullptr;
    wxBoxSizer* m_colourRow = nullptr;
    wxString m_faceName;
    int m_fontSize = 0;
    int m_fontStyle = 0;
    int m_fontWeight = 0;
    wxString m_stripPath;

    wxDECLARE_EVENT_TABLE();
};

// The marks palette's details button: closes the details palette when it is open, otherwise
// builds it over the main window and has the controller fill it.
void ToggleMarksDetailsPalette(wxWindow* mainFrame, wxImpoController& controller);
