#pragma once

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/textctrl.h>

#include "app/impocontroller.h"
#include "mainwindow/mainframe.h"
#include "model/impojob.h"
#include "tests/support/tempdir.h"
#include "tests/widgets/widgettestsupport.h"

class SpinText;

// The real main window on settings and a program folder of the test's own, so that the
// dialogs opened over it reach the job as they do in the program.
class MainWindowFixture : public WidgetFrameTest {
protected:
    MainWindowFixture();
    ~MainWindowFixture() override;

    MainFrame& Main() { return *m_main; }
    wxImpoController& Controller() { return m_main->GetController(); }
    ImpoJob& Job() { return Controller().GetJob(); }
    wxString ProgramFolder() const { return wxString::FromUTF8(programDir.Path().string()) + "/"; }
    wxString LastUndoName();

    // Shows a dialog without its modal loop, placed where the pointer can reach it.
    static void ShowAt(wxDialog& dialog);
    static wxTextCtrl* TextOf(SpinText* field);
    // A control of the dialog by id, of the expected type.
    template <typename Control>
    static Control* ById(wxWindow& dialog, int id)
    {
        auto* control = dynamic_cast<Control*>(dialog.FindWindow(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }

    TempDir settingsDir;
    TempDir programDir;

private:
    MainFrame* m_main = nullptr;
};
