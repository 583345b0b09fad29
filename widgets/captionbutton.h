#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

// A small flat button of a palette's caption that draws its own bitmaps: the normal one,
// the pressed one while the left button is held on it, the disabled one while disabled. A
// click sends the button-clicked command event with its id. It never takes the keyboard
// focus, so the focus stays with the palette's controls.
class CaptionButton : public wxWindow {
public:
    CaptionButton(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap);

    void SetBitmapLabel(const wxBitmap& bitmap);
    void SetBitmapPressed(const wxBitmap& bitmap);
    void SetBitmapDisabled(const wxBitmap& bitmap);
    const wxBitmap& GetBitmapLabel() const { return m_label; }
    // The bitmap the state calls for.
    const wxBitmap& GetShownBitmap() const;

    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }
    bool Enable(bool enable = true) override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    wxBitmap m_label;
    wxBitmap m_pressed;
    wxBitmap m_disabled;
    bool m_pressing = false;
};
