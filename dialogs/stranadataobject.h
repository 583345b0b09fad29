#pragma once

#include <cstddef>

#include <wx/dataobj.h>

class wxWindow;

// The name under which page references travel between the pages lists and the canvas.
constexpr const char* kStranaFormatName = "wxStrana";

// A page reference dragged between the pages lists and the canvas: 12 bytes, little-endian,
// page index (int), page-group id (int), origin byte (0 a pages list, 1 the canvas) and
// three bytes without meaning.
class wxStranaDataObject : public wxDataObjectSimple {
public:
    static constexpr std::size_t kDataSize = 12;
    enum Origin : int { kFromPagesList = 0, kFromCanvas = 1 };

    // The owner is the window that made the object; it does not travel with the data.
    wxStranaDataObject(wxWindow* owner, const wxDataFormat& format);

    using wxDataObjectSimple::GetDataHere;
    using wxDataObjectSimple::GetDataSize;
    using wxDataObjectSimple::SetData;

    size_t GetDataSize() const override;
    bool GetDataHere(void* buffer) const override;
    // Fails for fewer than 12 bytes, leaving the fields as they were.
    bool SetData(size_t length, const void* buffer) override;

    void SetPageReference(int pageIndex, int groupId, int origin);
    int GetPageIndex() const { return m_pageIndex; }
    int GetGroupId() const { return m_groupId; }
    int GetOrigin() const { return m_origin; }
    wxWindow* GetOwner() const { return m_owner; }

private:
    int m_pageIndex = -1;
    int m_groupId = -1;
    int m_origin = kFromPagesList;
    wxWindow* m_owner;
};
