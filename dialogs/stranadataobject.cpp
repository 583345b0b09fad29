/*
 * Packs a page reference into a fixed 12-byte block for drag and drop and reads it back. Both
 * directions go through the same byte helpers, so the layout does not depend on the machine's byte
 * order.
 */
#include "dialogs/stranadataobject.h"

#include <cstdint>
#include <cstring>

namespace {

void PutInt(unsigned char* at, int value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    // The lowest byte goes first: 258 is written as 2, 1, 0, 0.
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(bits >> (8 * i));
}

int GetInt(const unsigned char* at)
{
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    return static_cast<int>(bits);
}

} // namespace

wxStranaDataObject::wxStranaDataObject(wxWindow* owner, const wxDataFormat& format)
    : wxDataObjectSimple(format), m_owner(owner)
{
}

size_t wxStranaDataObject::GetDataSize() const
{
    return kDataSize;
}

bool wxStranaDataObject::GetDataHere(void* buffer) const
{
    auto* bytes = static_cast<unsigned char*>(buffer);
    // Clears the three trailing bytes as well, so no leftover buffer content travels with the
    // data.
    std::memset(bytes, 0, kDataSize);
    PutInt(bytes, m_pageIndex);
    PutInt(bytes + 4, m_groupId);
    bytes[8] = static_cast<unsigned char>(m_origin);
    return true;
}

bool wxStranaDataObject::SetData(size_t length, const void* buffer)
{
    if (!buffer || length < kDataSize)
        return false;
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    m_pageIndex = GetInt(bytes);
    m_groupId = GetInt(bytes + 4);
    m_origin = bytes[8];
    return true;
}

void wxStranaDataObject::SetPageReference(int pageIndex, int groupId, int origin)
{
    m_pageIndex = pageIndex;
    m_groupId = groupId;
    m_origin = origin;
}
