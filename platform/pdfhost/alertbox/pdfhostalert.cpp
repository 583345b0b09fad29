// The stand-in host's alert box: shows its one argument (UTF-8) in a modal box titled with
// the host's name and ends when the box is answered by OK, Return, Escape or Alt+F4, with
// status 0; status 1 when it shows none.
#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
#include <wx/init.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 1;
    wxApp::SetInstance(new wxApp); // the toolkit owns and deletes it
    if (!wxEntryStart(argc, argv))
        return 1;
    {
        // The toolkit's own box, not the desktop's: a desktop dialog without a parent window
        // is complained of on the terminal.
        wxGenericMessageDialog box(nullptr, wxString::FromUTF8(argv[1]), "pdfhost", wxOK | wxCENTRE);
        // Without a window manager nobody turns Alt+F4 into closing the box: it answers the key
        // itself, as it answers Escape.
        box.Bind(wxEVT_CHAR_HOOK, [&box](wxKeyEvent& event) {
            if (event.GetKeyCode() == WXK_F4 && event.GetModifiers() == wxMOD_ALT)
                box.EndModal(wxID_OK);
            else
                event.Skip();
        });
        box.ShowModal();
    }
    wxEntryCleanup();
    return 0;
}
