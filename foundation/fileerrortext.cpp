#include "foundation/fileerrortext.h"

#include <system_error>

wxString FileErrorText(const wxString& text, const wxString& path, int error)
{
    wxString message = text + "\n" + path;
    if (error != 0)
        message << "\n" << wxString(std::generic_category().message(error)) << ".";
    return message;
}
