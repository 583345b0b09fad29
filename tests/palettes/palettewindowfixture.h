#pragma once

#include <wx/window.h>

#include "engine/impo.h"
#include "palettes/optionwindowfinder.h"
#include "tests/dialogs/mainwindowfixture.h"

class wxPaletteFrame;
class wxCheckBox;

// A palette of the program on the real main window and its controller, with the windows the
// imposition looks for installed as the program installs them.
class PaletteWindowFixture : public MainWindowFixture {
protected:
    PaletteWindowFixture();
    ~PaletteWindowFixture() override;

    Impo& Current() { return *Controller().GetCurrentImpo(); }
    // The builder's palette, refreshed by the controller as its opener does.
    void Open(wxPaletteFrame* palette);
    // The main window opens some palettes with every job (the info palette among them) and
    // never holds two of one: a test that builds its own closes the window's first.
    void CloseOpenedPalette(int windowId);
    wxPaletteFrame& Palette() { return *m_palette; }
    void RefreshViews();

    template <typename Window>
    Window* Find(int id)
    {
        auto* window = dynamic_cast<Window*>(wxWindow::FindWindowById(id));
        EXPECT_NE(window, nullptr) << id;
        return window;
    }

    // A real click on a check box; the toolkit toggles it and sends its event.
    void ClickBox(wxCheckBox* box);
    // Types into a numeric field and leaves it.
    void TypeInto(int fieldId, const wxString& text);
    // The field's text as shown.
    wxString FieldText(int fieldId);
    size_t UndoCount();
    // Selects the positions (front sides) by index, as a click on the canvas would.
    void SelectPositions(std::initializer_list<int> indices);

private:
    OptionWindowFinder m_finder;
    OptionWindows* m_previous = nullptr;
    wxPaletteFrame* m_palette = nullptr;
};
