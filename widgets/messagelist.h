/*
 * Declares a scrolled message list whose texts and controls run in parallel, so one index names
 * both.
 */
#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/scrolwin.h>

class wxBoxSizer;
class wxStaticText;

// A vertically scrolling list of bulleted, wrapped message lines.
class wxMessageList : public wxScrolledWindow {
public:
    wxMessageList(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0);

    void AddLine(const wxString& text);
    void Clear();

    // Unwrapped, each with its bullet in front.
    const wxArrayString& GetTexts() const { return m_texts; }
    size_t GetLineCount() const { return m_lines.size(); }
    wxStaticText* GetLine(size_t index) const;

private:
    void RefreshScrollArea();
    void OnSize(wxSizeEvent& event);

    wxBoxSizer* m_sizer;
    wxArrayString m_texts;
    std::vector<wxStaticText*> m_lines;
    // Never shown; OnSize wraps each text in it to learn the size its line should have.
    wxStaticText* m_measure;
};
