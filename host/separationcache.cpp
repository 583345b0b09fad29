/*
 * Names and spaces lie in two parallel arrays, so the index of a name also picks its space. Add
 * takes over the caller's reference, and Clear gives the stored ones back through the services
 * they came with.
 */
#include "host/separationcache.h"

#include "host/engineframe.h"

SeparationCache::~SeparationCache()
{
    Clear();
}

void SeparationCache::SetServices(CosServices* cos, ColourSpaceServices* colourSpaces)
{
    // Clear has to run while the old pointer is still set, since it releases through it.
    if (colourSpaces != m_colourSpaces)
        Clear();
    m_cos = cos;
    m_colourSpaces = colourSpaces;
}

ColourSpace SeparationCache::Find(const wxString& name) const
{
    const int index = m_names.Index(name, false);
    return index == wxNOT_FOUND ? ColourSpace() : m_spaces[static_cast<std::size_t>(index)];
}

void SeparationCache::Add(ColourSpace space, const wxString& name)
{
    if (!Find(name)) {
        m_names.Add(name);
        m_spaces.push_back(space);
        return;
    }
    // The caller's reference ends here, so after Add the space is to be taken from Find.
    if (m_colourSpaces && space)
        m_colourSpaces->ReleaseColourSpace(space);
}

void SeparationCache::AddFromArray(const CosObject& array, Document target)
{
    if (!m_cos || !m_colourSpaces)
        return;
    const wxString name = wxString::FromUTF8(m_cos->NameValue(m_cos->ArrayGet(array, 1)));
    // Checked before copying, so that a repeated ink leaves no second copy in the target.
    if (Find(name))
        return;
    const CosObject copy = m_cos->CopyToDocument(array, target);
    Add(m_colourSpaces->ColourSpaceFromCos(copy), name);
}

void SeparationCache::Clear()
{
    std::vector<ColourSpace> spaces;
    spaces.swap(m_spaces);
    m_names.Clear();
    m_refused.Clear();
    if (!m_colourSpaces)
        return;
    // Each release on its own: one that fails leaves the others to be released.
    for (const ColourSpace space : spaces)
        PdfEngine::Framed([&] { m_colourSpaces->ReleaseColourSpace(space); });
}

bool SeparationCache::Refuse(const wxString& name)
{
    if (m_refused.Index(name, false) != wxNOT_FOUND)
        return false;
    m_refused.Add(name);
    return true;
}
