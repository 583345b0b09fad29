#include "widgets/windowstack.h"

#include <wx/toplevel.h>

#include <gtk/gtk.h>

void RaiseWithoutFocus(wxTopLevelWindow& window)
{
    if (!window.GetHandle())
        return;
    if (GdkWindow* native = gtk_widget_get_window(window.GetHandle()))
        gdk_window_raise(native);
}
