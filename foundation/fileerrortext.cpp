/*
 * Puts into words why a file access failed, from an error number or from the kind of thing the
 * path names.
 */
#include "foundation/fileerrortext.h"

#include <system_error>

#include <sys/stat.h>

#include "foundation/langtext.h"

wxString FileErrorText(const wxString& text, const wxString& path, int error)
{
    wxString message = text + "\n" + path;
    if (error != 0)
        message << "\n" << wxString(std::generic_category().message(error)) << ".";
    return message;
}

wxString NotAFileCause(const wxString& path)
{
    struct stat file {};
    // stat follows symbolic links, so a link to a regular file counts as one.
    if (path.empty() || ::stat(path.utf8_str(), &file) != 0 || S_ISREG(file.st_mode))
        return wxString();
    return LangText(S_ISDIR(file.st_mode) ? "MSG/ISFOLDER" : "MSG/NOTAFILE");
}
