/*
 * Surrounds each test with a real main window. The constructor points the settings at a temporary
 * folder, resets the remembered answers and the host bridge, then takes the window through its
 * startup steps. The destructor removes the window before it stops the bridge.
 */
#include "tests/dialogs/mainwindowfixture.h"

#include <wx/filefn.h>

#include "app/settings.h"
#include "foundation/userquery.h"
#include "host/hostbridge.h"
#include "tests/support/modaldriver.h"
#include "widgets/spintext.h"

MainWindowFixture::MainWindowFixture()
{
    SetSettingsLocation(SettingsLocationInFolder(wxString::FromUTF8(settingsDir.Path().string())));
    RememberedAnswers::Clear();
    HostBridge::Shutdown();
    HostBridge::Start();
    HostBridge::SetStopped(false);
    // The window reads the language of its program folder: the installed file.
    wxCopyFile(TROVANE_SOURCE_DIR "/resources/TrovaneEN.lng", ProgramFolder() + "TrovaneEN.lng");
    m_main = new MainFrame(nullptr, ProgramFolder(), MainFrame::kWindowId, "Trovane", wxDefaultPosition,
                           wxDefaultSize, wxDEFAULT_FRAME_STYLE);
    m_main->LoadState();
    // The steps the application takes once the window stands.
    m_main->Show();
    m_main->EndStartup();
    m_main->DestroyStartupDialog();
    m_main->ForgetStartupDialog();
    m_main->FinishStartup();
    Settle();
}

MainWindowFixture::~MainWindowFixture()
{
    CancelModalActions();
    m_main->Destroy();
    // Destroy() on a top-level window only queues the deletion, so pending events have to run here
    // for the frame to go while the bridge is still up.
    Settle();
    HostBridge::Shutdown();
    RememberedAnswers::Clear();
}

wxString MainWindowFixture::LastUndoName()
{
    wxString name;
    Controller().GetUndoName(name);
    return name;
}

void MainWindowFixture::ShowAt(wxDialog& dialog)
{
    dialog.Move(40, 40);
    dialog.Show();
    dialog.Raise();
    WaitUntilPlaced(&dialog);
}

// Searches direct children only and gives null when none is a text control, so check the result
// before typing into it.
wxTextCtrl* MainWindowFixture::TextOf(SpinText* field)
{
    for (wxWindow* child : field->GetChildren()) {
        if (auto* text = dynamic_cast<wxTextCtrl*>(child))
            return text;
    }
    return nullptr;
}
