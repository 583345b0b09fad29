#pragma once

#include <wx/panel.h>

// One tab of the impositions notebook: an empty panel that remembers the imposition it
// stands for. The "+" tab has key and number -1.
class ImpoTabPage : public wxPanel {
public:
    static constexpr int kPlusKey = -1;

    ImpoTabPage(wxWindow* parent, int impoKey, int tabNumber, const wxString& name);

    int GetImpoKey() const { return m_impoKey; }
    int GetTabNumber() const { return m_tabNumber; }
    const wxString& GetTabName() const { return m_name; }
    bool IsPlus() const { return m_impoKey == kPlusKey; }

private:
    int m_impoKey;
    int m_tabNumber;
    wxString m_name;
};
