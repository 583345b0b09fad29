#include "widgets/boxclickguard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "foundation/userquery.h"
#include "tests/support/guiwait.h"
#include "tests/support/modaldriver.h"
#include "widgets/msgdialog.h"

namespace {

using Clock = std::chrono::steady_clock;

// A click of the left button where the pointer is, made at the display itself: nothing of the
// program runs between the box coming up and the click.
void ClickAtDisplay()
{
    Display* display = wxGetX11Display();
    ASSERT_TRUE(display);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

// The box that replaces the progress as a run ends.
std::unique_ptr<wxDialog> ResultBox(wxWindow* parent)
{
    wxArrayString buttons;
    buttons.Add("Show");
    buttons.Add("Close");
    buttons.Add("Continue");
    return std::make_unique<wxMsgDialog>(parent, kNeverRememberedMessage, false, 0, "The PDF was made.", "Result",
                                         buttons);
}

// A dialog of the program's own, with a button that ends it.
std::unique_ptr<wxDialog> PlainBox(wxWindow* parent)
{
    auto box = std::make_unique<wxDialog>(parent, wxID_ANY, "Settings");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxButton(box.get(), wxID_OK, "OK"), 0, wxALL, 40);
    box->SetSizerAndFit(sizer);
    box->Move(parent->GetScreenPosition() + wxPoint(60, 60));
    return box;
}

} // namespace

// A click made just as a box comes up under the pointer (a Cancel meant for the progress the box
// replaced) leaves the box on the screen; a click once the moment has passed answers it. A
// message box stands clear of the pointer besides: a click long after, the pointer unmoved,
// falls on its text, and the answer takes a move onto the button.
TEST(BoxClickGuard, AClickMadeAsTheBoxAppearsDoesNothingALaterOneAnswers)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<wxDialog>(wxWindow*)> make;
        int buttonId;
        bool standsClear;
    };
    const Case cases[] = {
        {"the result box", ResultBox, kAnswerFirstExtra + 2, true},
        {"a dialog", PlainBox, wxID_OK, false},
    };
    BoxClickGuard guard;
    wxFrame frame(nullptr, wxID_ANY, "under the box", wxPoint(100, 100), wxSize(500, 400));
    frame.Show();
    Settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<wxDialog> box = c.make(&frame);
        // Where the button comes up: the box shown once, as it will be.
        box->Show();
        Settle();
        wxWindow* button = box->FindWindow(c.buttonId);
        ASSERT_TRUE(button);
        const wxPoint target = button->GetScreenRect().GetPosition() + button->GetSize() / 2;
        box->Hide();
        Settle();
        wxUIActionSimulator().MouseMove(target);
        Settle();
        WaitOutDoubleClickTime();

        Clock::time_point shownAt;
        box->Bind(wxEVT_SHOW, [&shownAt](wxShowEvent& event) {
            event.Skip();
            if (!event.IsShown())
                return;
            shownAt = Clock::now();
            ClickAtDisplay();
        });
        bool shownAfterEarlyClick = false;
        bool clear = false;
        bool shownAfterLateClick = false;
        WhenModal([&](wxDialog& dialog) {
            Settle();
            shownAfterEarlyClick = IsModalDialog(&dialog) && dialog.IsShown();
            YieldUntil([&shownAt] {
                return Clock::now() - shownAt > std::chrono::milliseconds(BoxClickGuard::kGraceMs + 200);
            });
            WaitOutDoubleClickTime();
            const wxRect answer = dialog.FindWindow(c.buttonId)->GetScreenRect();
            clear = !answer.Contains(wxGetMousePosition());
            if (clear) {
                ClickAtDisplay();
                Settle();
                shownAfterLateClick = IsModalDialog(&dialog) && dialog.IsShown();
                wxUIActionSimulator().MouseMove(answer.GetPosition() + answer.GetSize() / 2);
                Settle();
                WaitOutDoubleClickTime();
            }
            ClickAtDisplay();
        });
        const int answer = box->ShowModal();
        CancelModalActions();
        EXPECT_TRUE(shownAfterEarlyClick);
        EXPECT_EQ(clear, c.standsClear);
        EXPECT_EQ(shownAfterLateClick, c.standsClear);
        EXPECT_EQ(answer, c.buttonId);
    }
}
