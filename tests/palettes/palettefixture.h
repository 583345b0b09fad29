#pragma once

#include <gtest/gtest.h>

#include <wx/string.h>
#include <wx/window.h>

#include "engine/optionwindows.h"
#include "mainwindow/mainframe.h"
#include "palettes/optionwindowfinder.h"
#include "tests/mainwindow/mainframefixture.h"

class ImpoJob;
class SpinText;
class wxPaletteFrame;
class wxTextCtrl;

// The real main window started as the program starts it, with data and program folders of
// its own: palettes are built over it and their events reach its controller.
class PaletteFixture : public MainFrameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    ImpoJob& Job();
    wxString LastUndoName();
    int UndoCount();

    // Builds a palette as the main window's opener does: then every view is refreshed.
    template <typename Builder>
    wxPaletteFrame* Open(Builder builder)
    {
        wxPaletteFrame* palette = builder(m_frame, Controller());
        Refresh();
        Settle();
        return palette;
    }
    void Refresh();

    // A control by id among all windows, of the expected type.
    template <typename Control>
    static Control* ById(int id)
    {
        auto* control = dynamic_cast<Control*>(wxWindow::FindWindowById(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    static wxTextCtrl* TextOf(SpinText* field);
    // Moves the real pointer onto the window and clicks, as a user does.
    static void Click(wxWindow* window, wxPoint offset = wxPoint(-1, -1));
    // Types into the field's text and leaves it, as a user does.
    static void Type(SpinText* field, const wxString& text);
    // The same; the text of the box that answers, clicked away (empty when none came).
    static wxString TypeAndReadBox(SpinText* field, const wxString& text);
    // A palette moved where the pointer reaches all of it.
    static void Place(wxPaletteFrame* palette);

private:
    // The imposition finds the palettes' panels as the plug-in has it do.
    OptionWindowFinder m_finder;
    OptionWindows* m_previousFinder = nullptr;
};
