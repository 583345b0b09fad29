#pragma once

#include <functional>

#include <wx/gdicmn.h>
#include <wx/html/helpctrl.h>

class wxKeyEvent;

// The toolkit's help controller whose window the keyboard can close (Escape, Ctrl+W, Alt+F4)
// and which opens over the area the caller names (the main window's canvas), within the
// display: without a window manager the toolkit's window opens at the screen's corner, over
// the main window's menu bar, and no key closes it.
class HelpController : public wxHtmlHelpController {
public:
    // placeOver answers, in screen coordinates, the area the window opens over.
    HelpController(wxWindow* parent, std::function<wxRect()> placeOver);

    // Where a window of the size opens over the area: at its top left corner, wholly on the
    // display that holds the area, and below the area's top while the display leaves room.
    static wxRect PlaceOver(const wxRect& area, const wxSize& size);

protected:
    wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override;

private:
    std::function<wxRect()> m_placeOver;
};
