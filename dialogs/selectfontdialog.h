#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxComboBox;
class wxListBox;
class wxPanel;
class wxStaticText;
class wxTextCtrl;

// Picks a face from the caller's list (the host's fonts, so that the face can be embedded)
// and a size, with a preview. Shown modally by its caller, who reads GetFontName and
// GetFontSize only after the dialog ended with DialogId::kOk and builds the font itself.
class wxSelectFontDialog : public wxDialog {
public:
    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 1000;
    // The preview's size while the size box holds no usable size.
    static constexpr int kFallbackSize = 10;

    wxSelectFontDialog(const wxArrayString& fontNames, const wxString& faceName, int size);
    ~wxSelectFontDialog() override;

    // The face last chosen in the list; empty when none was.
    wxString GetFontName() const;
    // 0 unless the size box holds a whole number from kMinSize to kMaxSize: a size outside
    // that range would reach the toolkit and build no usable font.
    int GetFontSize() const;

    // The size a text stands for, by the rule above.
    static int ParseFontSize(const wxString& text);

private:
    void BuildPreview();
    void OnChanged(wxCommandEvent& event);
    void OnButton(wxCommandEvent& event);

    wxListBox* m_fontList = nullptr;
    wxComboBox* m_sizeBox = nullptr;
    wxPanel* m_previewPanel = nullptr;
    wxStaticText* m_preview = nullptr;
    wxTextCtrl* m_nameField = nullptr;
    // Set while the dialog changes its own controls, whose events then mean nothing.
    bool m_updating = true;
    bool m_busyCursorWasOn = false;
};
