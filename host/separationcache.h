#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "platform/pdfhost/hostapi.h"

// The separation colour spaces of the output document by colourant name, looked up without
// regard to case: the spaces of the placed pages, so that a mark in a spot colour prints on
// the plate of the pages that use that ink, and those the engine made for marks. The cache
// holds one reference to each space. Host thread only.
class SeparationCache {
public:
    SeparationCache() = default;
    virtual ~SeparationCache();
    SeparationCache(const SeparationCache&) = delete;
    SeparationCache& operator=(const SeparationCache&) = delete;

    // A new host first lets go of the spaces of the old one.
    void SetServices(CosServices* cos, ColourSpaceServices* colourSpaces);

    // None when the name is not cached.
    ColourSpace Find(const wxString& name) const;
    // Appends both when the name is not present; otherwise releases the space given.
    void Add(ColourSpace space, const wxString& name);
    // A page's "Separation" array: copied into the target and cached under its colourant,
    // unless that colourant is cached already.
    void AddFromArray(const CosObject& array, Document target);
    void Clear();
    // Remembers a colourant that cannot be made; true the first time, so that the user is
    // told once per document.
    bool Refuse(const wxString& name);

    int Count() const { return static_cast<int>(m_names.size()); }

private:
    CosServices* m_cos = nullptr;
    ColourSpaceServices* m_colourSpaces = nullptr;
    wxArrayString m_names;
    std::vector<ColourSpace> m_spaces;
    wxArrayString m_refused;
};

// What the "ColorSpace" resources of a placed page are collected into.
struct ResourceEnumContext {
    virtual ~ResourceEnumContext() = default;
    SeparationCache* cache = nullptr;
    int pageIndex = 0;
};
