#include "widgets/tooltipclicks.h"

#include <utility>

#include <gtk/gtk.h>

namespace {

constexpr char kClickThrough[] = "trovane-click-through";

bool IsToolTipWindow(GtkWidget* widget)
{
    if (!GTK_IS_WINDOW(widget))
        return false;
    GtkWindow* window = GTK_WINDOW(widget);
    return gtk_window_get_window_type(window) == GTK_WINDOW_POPUP
           && gtk_window_get_type_hint(window) == GDK_WINDOW_TYPE_HINT_TOOLTIP;
}

// The toolkit makes its tip windows itself, one per display and kept: each is seen as it maps.
gboolean OnWidgetMapped(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    if (count == 0 || !G_VALUE_HOLDS_OBJECT(&values[0]))
        return TRUE;
    auto* widget = static_cast<GtkWidget*>(g_value_get_object(&values[0]));
    if (!widget || !IsToolTipWindow(widget) || g_object_get_data(G_OBJECT(widget), kClickThrough))
        return TRUE;
    g_object_set_data(G_OBJECT(widget), kClickThrough, GINT_TO_POINTER(1));
    // An empty input shape: the display hands the pointer to whatever lies beneath.
    cairo_region_t* nothing = cairo_region_create();
    gtk_widget_input_shape_combine_region(widget, nothing);
    cairo_region_destroy(nothing);
    return TRUE;
}

} // namespace

void LetClicksThroughToolTips()
{
    static bool installed = false;
    if (std::exchange(installed, true))
        return;
    // The signal is looked up on a class that exists: the toolkit may not have made a window yet.
    g_type_class_ref(GTK_TYPE_WIDGET);
    const guint mapped = g_signal_lookup("map", GTK_TYPE_WIDGET);
    g_signal_add_emission_hook(mapped, 0, OnWidgetMapped, nullptr, nullptr);
}
