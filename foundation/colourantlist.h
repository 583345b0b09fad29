#pragma once

#include <vector>

#include <wx/colour.h>
#include <wx/string.h>

#include "foundation/cmykcolour.h"
#include "foundation/rgbcolour.h"

class JobFile;

// The colourants (inks) of a source page or of a sheet, each with a process flag and the
// colour that shows it on screen. Indexes outside the list give neutral values.
class ColourantList {
public:
    ColourantList() = default;
    virtual ~ColourantList() = default;
    ColourantList(const ColourantList&) = default;
    ColourantList& operator=(const ColourantList&) = default;

    // Does nothing when a colourant of that name, in any case, is already listed.
    void Add(const wxString& name, bool isProcess, const wxColour& displayColour);
    int GetCount() const { return static_cast<int>(m_names.size()); }
    wxString GetName(int index) const;
    bool IsProcess(int index) const;
    wxColour GetDisplayColour(int index) const;
    // The four process inks by their exact names give full process colours, others a separation.
    CmykColour GetCmyk(int index, double tint) const;
    void Clear();

    // Keys 204 to 209 inside the caller's current group.
    void Save(JobFile& file) const;
    void Load(JobFile& file);

private:
    bool IsValidIndex(int index) const { return index >= 0 && index < GetCount(); }
    void Append(const wxString& name, int processFlag, const RgbColour& displayColour);

    std::vector<wxString> m_names;
    std::vector<int> m_processFlags;
    // Plain values: a copy of the list shares nothing with it (see RgbColour).
    std::vector<RgbColour> m_displayColours;
};
