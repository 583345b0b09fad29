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

#include "tests/support/guiwait.h"
#include "widgets/paletteframe.h"
#include "widgets/paletteglobals.h"
#include "widgets/panelanimationtimer.h"

// Waits until the palettes have slid to their places and laid themselves out, the toolkit idle.
// A change starts its slide from queued work, so the toolkit settles before each look; the
// slide's last step, which puts every palette on its place, is waited for too.
inline void WaitForPalettes()
{
    WaitUntil(
        [] {
            Settle();
            const PanelAnimationTimer* timer = Palettes().timer;
            return !(timer && timer->IsRunning()) && !wxPaletteFrame::IsLayoutBusy();
        },
        "the palettes to reach their places");
}


// The text field loses the focus, as when the user moves on.
inline void LeaveTextField(wxTextCtrl* text)
{
    wxFocusEvent lost(wxEVT_KILL_FOCUS, text->GetId());
    lost.SetEventObject(text);
    text->GetEventHandler()->ProcessEvent(lost);
}

// The user clears the text field and types the text key by key, staying in the field.
inline void TypeInto(wxTextCtrl* text, const wxString& typed)
{
    text->Remove(0, text->GetLastPosition());
    for (const wxUniChar c : typed) {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = static_cast<int>(c.GetValue());
        key.m_uniChar = c.GetValue();
        ASSERT_TRUE(text->EmulateKeyPress(key));
    }
    ASSERT_EQ(text->GetValue(), typed);
}

// The user clears the text field, types the text key by key and moves on.
inline void TypeAndLeave(wxTextCtrl* text, const wxString& typed)
{
    TypeInto(text, typed);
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
        WaitUntilPlaced(m_frame);
    }
    ~WidgetFrameTest() override
    {
        m_frame->Destroy();
        Settle();
    }

    wxFrame* Frame() { return m_frame; }

    void Layout()
    {
        m_frame->Layout();
        m_frame->Refresh();
        Settle();
    }

    static void WaitOutDoubleClick(bool doubleClickFollows = false) { WaitOutDoubleClickTime(doubleClickFollows); }

    static void MoveTo(wxWindow* window, wxPoint offset) { MovePointerTo(window, offset); }

private:
    wxFrame* m_frame;
};
