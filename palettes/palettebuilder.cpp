/*
 * Turns rows of the palette table into palette frames and hands controls on to those frames with
 * their placement. CreatePaletteFrame finds the row by window id, translates its texts and builds
 * the frame; a palette's builder then fills the frame through AddPaletteControl and
 * AddPaletteSizer. Nothing here keeps state between calls.
 */
#include "palettes/palettebuilder.h"

#include "app/impocontroller.h"
#include "foundation/langtext.h"
#include "palettes/palettetable.h"
#include "widgets/paletteframe.h"

namespace {

// An empty key stays empty instead of showing the key itself.
wxString TextOf(const char* key)
{
    return *key ? LangText(key) : wxString();
}

} // namespace

wxString PaletteCaption(const SettingsPalette& entry)
{
    return TextOf(entry.titleKey);
}

wxString PaletteCheckLabel(const SettingsPalette& entry)
{
    return TextOf(entry.checkLabelKey);
}

void ApplyPaletteCheckTip(wxPaletteFrame& frame, const SettingsPalette& entry)
{
    // The id is tested first: an entry without a check box gets no tip even if it names a tip key.
    if (entry.checkId != 0 && *entry.checkTipKey)
        frame.SetCheckToolTip(LangText(entry.checkTipKey));
}

wxPaletteFrame* CreatePaletteFrame(wxWindow* mainFrame, wxImpoController& controller, int windowId)
{
    const SettingsPalette* entry = FindSettingsPalette(windowId);
    if (!entry)
        return nullptr;
    // The name goes in untranslated, unlike the caption, because it is also the key of the stored
    // placement, which must not change with the language.
    auto* frame = new wxPaletteFrame(mainFrame, entry->windowId, PaletteCaption(*entry), entry->name,
                                     PaletteCheckLabel(*entry), entry->checkId, entry->dockType, &controller,
                                     entry->panelStyle, false, 0, false, entry->columns);
    ApplyPaletteCheckTip(*frame, *entry);
    return frame;
}

void AddPaletteControl(wxPaletteFrame& frame, wxWindow* window, const ControlPlacement& placement)
{
    frame.AddControl(window, placement.border, placement.shownMinimised, placement.expandedOnly, placement.modeMask,
                     placement.flags, placement.column);
}

void AddPaletteSizer(wxPaletteFrame& frame, wxSizer* sizer, const ControlPlacement& placement)
{
    frame.AddSizer(sizer, placement.border, placement.shownMinimised, placement.expandedOnly, placement.modeMask,
                   placement.flags, placement.column);
}
