#include "widgets/tooltipclicks.h"

#include <gtest/gtest.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/extensions/XTest.h>

#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include "tests/support/guiwait.h"
#include "tests/widgets/widgettestsupport.h"

namespace {

// Where the toolkit's tool tip stands on the screen now; empty while none is shown.
wxRect ShownToolTip()
{
    wxRect found;
    GList* windows = gtk_window_list_toplevels();
    for (GList* node = windows; node; node = node->next) {
        auto* widget = static_cast<GtkWidget*>(node->data);
        if (!gtk_widget_get_mapped(widget) || gtk_window_get_type_hint(GTK_WINDOW(widget)) != GDK_WINDOW_TYPE_HINT_TOOLTIP)
            continue;
        GdkWindow* native = gtk_widget_get_window(widget);
        int x = 0;
        int y = 0;
        gdk_window_get_origin(native, &x, &y);
        found = wxRect(x, y, gdk_window_get_width(native), gdk_window_get_height(native));
    }
    g_list_free(windows);
    return found;
}

// The pointer jumps to the point and clicks there before the toolkit hears of the move, as
// the display sees a user's click while the program is busy.
void MoveAndClickAtOnce(wxPoint screen)
{
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    XTestFakeMotionEvent(display, -1, screen.x, screen.y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

class ToolTipClicksTest : public WidgetFrameTest {};

// The tip of the box just ticked stands over the field beneath it: a click there gives the
// field the keyboard, even when it comes before the toolkit could hide the tip.
TEST_F(ToolTipClicksTest, AClickOnAToolTipReachesTheControlBeneath)
{
    LetClicksThroughToolTips();
    wxToolTip::Enable(true);
    auto* box = new wxCheckBox(Frame(), wxID_ANY, "Scale pages", wxPoint(10, 10));
    box->SetToolTip("Scale the pages on their positions, a tip as wide as the field beneath");
    const int below = box->GetRect().GetBottom() + 2;
    auto* field = new wxTextCtrl(Frame(), wxID_ANY, "", wxPoint(0, below), wxSize(500, 300), wxTE_MULTILINE);
    Layout();

    ClickAt(box);
    ASSERT_TRUE(box->IsChecked());
    // The hand rests on the box after the click: the tip comes back at the next small move.
    const wxPoint inside = box->ScreenToClient(wxGetMousePosition());
    MovePointerTo(box, wxPoint(inside.x + 2, inside.y));
    WaitUntil([] { return !ShownToolTip().IsEmpty(); }, "the box's tool tip");
    const wxRect tip = ShownToolTip();
    const wxPoint middle(tip.x + tip.width / 2, tip.y + tip.height / 2);
    ASSERT_TRUE(field->GetScreenRect().Contains(middle)) << "the tip does not lie over the field";

    MoveAndClickAtOnce(middle);
    EXPECT_TRUE(WaitForFocus(field, "the field beneath the tip"));
}

} // namespace
