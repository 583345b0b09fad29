/*
 * Makes Alt+F4 close or cancel a window by three routes. A window whose keys reach wxWidgets gets
 * a char hook that calls Close; a native GTK dialog gets a key-press handler that sends the cancel
 * response; a colour picker's button gets a click handler that finds the chooser it opened and
 * gives it that same key-press handler.
 */
#include "widgets/closekey.h"

#include <gtk/gtk.h>
#include <wx/clrpicker.h>
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/toplevel.h>

namespace {

gboolean CancelOnAltF4(GtkWidget* widget, GdkEventKey* key, gpointer)
{
    // The mask drops Caps Lock and Num Lock, so Alt+F4 still matches while they are on;
    // Ctrl+Alt+F4 does not match.
    const guint modifiers = key->state & gtk_accelerator_get_default_mod_mask();
    if (key->keyval != GDK_KEY_F4 || modifiers != GDK_MOD1_MASK)
        return FALSE;
    gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
    return TRUE;
}

constexpr char kAnswersCloseKey[] = "trovane-answers-close-key";

// Once per dialog: the toolkit keeps a colour chooser and shows it again at the next click.
void AnswerCloseKey(GtkWidget* dialog)
{
    if (g_object_get_data(G_OBJECT(dialog), kAnswersCloseKey))
        return;
    g_object_set_data(G_OBJECT(dialog), kAnswersCloseKey, GINT_TO_POINTER(1));
    g_signal_connect(dialog, "key-press-event", G_CALLBACK(CancelOnAltF4), nullptr);
}

// The button has just made or shown its chooser, a dialog standing over the button's window.
void OnColourButtonClicked(GtkWidget* button, gpointer)
{
    GtkWidget* top = gtk_widget_get_toplevel(button);
    GList* windows = gtk_window_list_toplevels();
    for (GList* node = windows; node; node = node->next) {
        auto* window = static_cast<GtkWidget*>(node->data);
        if (!GTK_IS_COLOR_CHOOSER_DIALOG(window))
            continue;
        // Choosers standing over other windows are left alone.
        if (GTK_WIDGET(gtk_window_get_transient_for(GTK_WINDOW(window))) == top)
            AnswerCloseKey(window);
    }
    // The list is ours to free, the windows in it are not.
    g_list_free(windows);
}

} // namespace

bool IsCloseWindowKey(const wxKeyEvent& event)
{
    return event.GetKeyCode() == WXK_F4 && event.GetModifiers() == wxMOD_ALT;
}

void CloseOnCloseWindowKey(wxTopLevelWindow& window)
{
    // Without the Skip below, the hook would swallow the other keys typed in the window.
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
    AnswerCloseKey(widget);
}

void CancelOnCloseWindowKey(wxColourPickerCtrl& picker)
{
    wxControl* button = picker.GetPickerCtrl();
    GtkWidget* widget = button ? button->GetHandle() : nullptr;
    if (!widget || !GTK_IS_COLOR_BUTTON(widget))
        return;
    // Runs after the button's default handler, which makes the chooser; any earlier, the first
    // click would find none.
    g_signal_connect_after(widget, "clicked", G_CALLBACK(OnColourButtonClicked), nullptr);
}
