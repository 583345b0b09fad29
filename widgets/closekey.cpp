#include "widgets/closekey.h"

#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/toplevel.h>

namespace {

gboolean CancelOnAltF4(GtkWidget* widget, GdkEventKey* key, gpointer)
{
    const guint modifiers = key->state & gtk_accelerator_get_default_mod_mask();
    if (key->keyval != GDK_KEY_F4 || modifiers != GDK_MOD1_MASK)
        return FALSE;
    gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
    return TRUE;
}

} // namespace

bool IsCloseWindowKey(const wxKeyEvent& event)
{
    return event.GetKeyCode() == WXK_F4 && event.GetModifiers() == wxMOD_ALT;
}

void CloseOnCloseWindowKey(wxTopLevelWindow& window)
{
    window.Bind(wxEVT_CHAR_HOOK, [&window](wxKeyEvent& event) {
        if (IsCloseWindowKey(event))
            window.Close();
        else
            event.Skip();
    });
}

void CancelOnCloseWindowKey(wxDialog& nativeDialog)
{
    GtkWidget* widget = nativeDialog.GetHandle();
    if (!widget || !GTK_IS_DIALOG(widget))
        return;
    g_signal_connect(widget, "key-press-event", G_CALLBACK(CancelOnAltF4), nullptr);
}
