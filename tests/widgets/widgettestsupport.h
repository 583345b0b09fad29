#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include <wx/app.h>
#include <wx/clntdata.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

// Lets the toolkit deliver pending native events (synthetic input arrives asynchronously).
inline void Pump(int rounds = 10)
{
    for (int i = 0; i < rounds; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    wxTheApp->Yield(true);
}

// Two clicks within the double-click time reach a window as one press and one double click;
// each click of a test stands alone. The toolkit takes a press within twice that time of a
// double click's first press for a triple click, so a test about to double-click says so and
// the click after it waits that much longer.
inline void WaitOutDoubleClickTime(bool doubleClickFollows = false)
{
    using Clock = std::chrono::steady_clock;
    static Clock::time_point lastClick;
    static bool lastWasDouble = false;
    const int doubleClickMs = std::max(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC), 500);
    const int quietMs = (lastWasDouble ? 2 * doubleClickMs : doubleClickMs) + 100;
    const Clock::time_point free = lastClick + std::chrono::milliseconds(quietMs);
    const Clock::time_point now = Clock::now();
    if (now < free)
        wxMilliSleep(static_cast<unsigned long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(free - now).count()));
    lastClick = Clock::now();
    lastWasDouble = doubleClickFollows;
}

// The text field loses the focus, as when the user moves on.
inline void LeaveTextField(wxTextCtrl* text)
{
    wxFocusEvent lost(wxEVT_KILL_FOCUS, text->GetId());
    lost.SetEventObject(text);
    text->GetEventHandler()->ProcessEvent(lost);
}

// The user clears the text field, types the text key by key and moves on.
inline void TypeAndLeave(wxTextCtrl* text, const wxString& typed)
{
    text->Remove(0, text->GetLastPosition());
    for (const wxUniChar c : typed) {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = static_cast<int>(c.GetValue());
        key.m_uniChar = c.GetValue();
        ASSERT_TRUE(text->EmulateKeyPress(key));
    }
    ASSERT_EQ(text->GetValue(), typed);
    LeaveTextField(text);
}

// A bitmap of one colour, so that a probe can tell which one is shown.
inline wxBitmap SolidBitmap(const wxColour& colour, int side)
{
    wxBitmap bitmap(side, side, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(colour));
    dc.Clear();
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// The same pixels: bitmaps compare by what they show, not by their handles.
inline bool SameImage(const wxBitmap& a, const wxBitmap& b)
{
    const wxImage ia = a.ConvertToImage();
    const wxImage ib = b.ConvertToImage();
    return ia.GetSize() == ib.GetSize() &&
           std::equal(ia.GetData(), ia.GetData() + ia.GetWidth() * ia.GetHeight() * 3, ib.GetData());
}

// Every event of one type that reached a window: ids, objects and a copy of what the client
// object held while the event lived.
template <typename Event>
class EventLog {
public:
    EventLog(wxWindow* window, const wxEventTypeTag<Event>& type)
    {
        window->Bind(type, [this](Event& event) {
            ids.push_back(event.GetId());
            objects.push_back(event.GetEventObject());
            clients.push_back(event.GetClientObject());
            if (onEvent)
                onEvent(event);
        });
    }
    std::vector<int> ids;
    std::vector<wxObject*> objects;
    std::vector<wxClientData*> clients;
    std::function<void(Event&)> onEvent;
};

// A shown frame with a panel for the controls under test, destroyed after the test.
class WidgetFrameTest : public testing::Test {
protected:
    WidgetFrameTest()
        : m_frame(new wxFrame(nullptr, wxID_ANY, "controls", wxPoint(0, 0), wxSize(500, 400)))
    {
        m_frame->Show();
        m_frame->Raise();
        Pump();
    }
    ~WidgetFrameTest() override
    {
        m_frame->Destroy();
        Pump(2);
    }

    wxFrame* Frame() { return m_frame; }

    void Layout()
    {
        m_frame->Layout();
        m_frame->Refresh();
        Pump();
    }

    // Moves the real pointer to a window and clicks there.
    static void ClickAt(wxWindow* window, wxPoint offset = wxPoint(-1, -1))
    {
        const wxSize size = window->GetSize();
        if (offset == wxPoint(-1, -1))
            offset = wxPoint(size.x / 2, size.y / 2);
        wxUIActionSimulator sim;
        sim.MouseMove(window->ClientToScreen(offset));
        Pump();
        WaitOutDoubleClick();
        sim.MouseClick();
        Pump();
    }

    static void WaitOutDoubleClick(bool doubleClickFollows = false) { WaitOutDoubleClickTime(doubleClickFollows); }

    static void MoveTo(wxWindow* window, wxPoint offset)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(window->ClientToScreen(offset));
        Pump();
    }

private:
    wxFrame* m_frame;
};
