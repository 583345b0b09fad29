/*
 * Drives palettes on the started main window for tests: input goes to real controls, and results
 * are read back from the controller's job and undo list. SetUp swaps in this fixture's finder
 * before Start, and TearDown puts the earlier one back last, around the base class's own teardown.
 * Typing runs through Type, which TypeAndReadBox wraps to catch a modal answer.
 */
#include "tests/palettes/palettefixture.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "app/impocontroller.h"
#include "foundation/userquery.h"
#include "mainwindow/mainframe.h"
#include "model/impojob.h"
#include "tests/support/modaldriver.h"
#include "tests/widgets/widgettestsupport.h"
#include "widgets/paletteframe.h"
#include "widgets/spintext.h"

void PaletteFixture::SetUp()
{
    MainFrameFixture::SetUp();
    m_previousFinder = OptionWindows::Install(&m_finder);
    RememberedAnswers::Clear();
    Start();
    // Palettes take their places at once; the slide would move them under the pointer.
    wxPaletteFrame::SetNoAnimation(true);
}

void PaletteFixture::TearDown()
{
    CancelModalActions();
    wxPaletteFrame::SetNoAnimation(false);
    MainFrameFixture::TearDown();
    // The finder is a member of this fixture, so it must be uninstalled before the fixture dies;
    // it stays installed while the base tears down.
    OptionWindows::Install(m_previousFinder);
    RememberedAnswers::Clear();
}

ImpoJob& PaletteFixture::Job()
{
    return Controller().GetJob();
}

wxString PaletteFixture::LastUndoName()
{
    wxString name;
    Controller().GetUndoName(name);
    return name;
}

int PaletteFixture::UndoCount()
{
    return Controller().GetUndoCount();
}

void PaletteFixture::Refresh()
{
    Controller().RefreshAllViews();
}

wxTextCtrl* PaletteFixture::TextOf(SpinText* field)
{
    // Looks at direct children only and takes the first text control; null when there is none.
    for (wxWindow* child : field->GetChildren()) {
        if (auto* text = dynamic_cast<wxTextCtrl*>(child))
            return text;
    }
    return nullptr;
}

void PaletteFixture::Click(wxWindow* window, wxPoint offset)
{
    ClickAt(window, offset);
}

void PaletteFixture::Type(SpinText* field, const wxString& text)
{
    wxTextCtrl* box = TextOf(field);
    ASSERT_NE(box, nullptr);
    box->SetFocus();
    TypeAndLeave(box, text);
    Settle();
}

wxString PaletteFixture::TypeAndReadBox(SpinText* field, const wxString& text)
{
    wxString message;
    // Registered before typing, because the box opens while Type is still running.
    WhenModal([&message](wxDialog& box) {
        if (auto* label = dynamic_cast<wxStaticText*>(box.FindWindow("staticText")))
            message = label->GetLabel();
        ClickButton(box, wxID_OK);
    });
    Type(field, text);
    // The action refers to the local message, so it must not stay waiting after the return when no
    // box came.
    ForgetModalActions();
    return message;
}

void PaletteFixture::Place(wxPaletteFrame* palette)
{
    palette->Raise();
    Settle();
}
