// A drop handed to a target without the toolkit's drag: the same calls, in the same order, with
// the dragged bytes already in the target's own object.
#include <gtest/gtest.h>

#include <vector>

#include <wx/dataobj.h>

#include "widgets/handoverdroptarget.h"

namespace {

class RecordingTarget : public wxHandOverDropTarget {
public:
    explicit RecordingTarget(wxDragResult offer) : m_offer(offer) { SetDataObject(new wxTextDataObject); }

    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult) override
    {
        calls.push_back(wxString::Format("over %d,%d", x, y));
        return m_offer;
    }
    void OnLeave() override { calls.push_back("leave"); }
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override
    {
        const bool fetched = GetData();
        calls.push_back(wxString::Format("data %d,%d %s %s", x, y, fetched ? "fetched" : "not fetched",
                                         static_cast<wxTextDataObject*>(GetDataObject())->GetText()));
        return def;
    }

    std::vector<wxString> calls;

private:
    wxDragResult m_offer;
};

struct HandOverCase {
    wxDragResult offer;
    wxDragResult result;
    std::vector<wxString> calls;
};

TEST(HandOverDropTarget, DropsWhatTheTargetOffersToTakeAndNothingElse)
{
    const HandOverCase cases[] = {
        {wxDragCopy, wxDragCopy, {"over 12,34", "leave", "data 12,34 fetched page 7"}},
        {wxDragMove, wxDragMove, {"over 12,34", "leave", "data 12,34 fetched page 7"}},
        // Refused where the pointer is: no drop, as in the toolkit's drag.
        {wxDragNone, wxDragNone, {"over 12,34", "leave"}},
    };
    for (const HandOverCase& c : cases) {
        RecordingTarget target(c.offer);
        const wxTextDataObject dragged("page 7");
        EXPECT_EQ(target.HandOver(12, 34, dragged), c.result) << c.offer;
        EXPECT_EQ(target.calls, c.calls) << c.offer;
    }
}

TEST(HandOverDropTarget, DataOfAnotherFormatIsRefusedUntouched)
{
    RecordingTarget target(wxDragCopy);
    wxCustomDataObject other(wxDataFormat("wxStrana"));
    const char bytes[] = "123456789012";
    other.SetData(sizeof(bytes), bytes);
    EXPECT_EQ(target.HandOver(1, 1, other), wxDragNone);
    EXPECT_TRUE(target.calls.empty());
}

} // namespace
