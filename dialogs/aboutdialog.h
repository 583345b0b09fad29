#pragma once

#include <wx/dialog.h>

class wxPanel;
class wxStaticBitmap;
class wxStaticText;

// The About box: the logo, the version label, the version line, a description and a notice
// on the library the program uses. Created, filled, shown and destroyed by the main window.
class wxAboutDialog : public wxDialog {
public:
    static constexpr int kDialogId = 5014;
    static constexpr int kContentId = 5105;
    static constexpr int kOkId = 5100;

    explicit wxAboutDialog(wxWindow* parent);

    // Texts, title, wrapping at the logo's width and the size that fits them.
    void FillTexts();

    void SetLabelText(const wxString& text) { m_labelText = text; }
    void SetVersionText(const wxString& text) { m_versionText = text; }
    void SetDescriptionText(const wxString& text) { m_descriptionText = text; }

    wxStaticText* GetLabelLine() const { return m_labelLine; }
    wxStaticText* GetVersionLine() const { return m_versionLine; }
    wxStaticText* GetDescriptionLine() const { return m_descriptionLine; }
    wxStaticText* GetNoticeLine() const { return m_noticeLine; }
    wxStaticBitmap* GetLogo() const { return m_logo; }

private:
    void LayoutContent();

    wxPanel* m_panel = nullptr;
    wxStaticBitmap* m_logo = nullptr;
    wxStaticText* m_labelLine = nullptr;
    wxStaticText* m_descriptionLine = nullptr;
    wxStaticText* m_versionLine = nullptr;
    wxStaticText* m_noticeLine = nullptr;
    wxString m_labelText;
    wxString m_versionText;
    wxString m_descriptionText;
};
