/*
 * Builds a two-page palette from constant group descriptions and single controls. BuildInfoPalette
 * creates the frame, fills the first page, calls AddPage so that what follows goes to the second,
 * then selects page 0 and completes the construction. InfoPaletteBuilder turns each Group into a
 * lock panel with its fields and hands the controls to the frame together with the job modes they
 * belong to and whether they need the expanded palette.
 */
#include "palettes/infopalette.h"

#include <wx/checkbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "app/impocontroller.h"
#include "engine/controlids.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "palettes/correctionpanel.h"
#include "palettes/orderpanel.h"
#include "palettes/palettebuilder.h"
#include "palettes/pcheckbox.h"
#include "palettes/paletteids.h"
#include "palettes/palettetable.h"
#include "widgets/infoframe.h"
#include "widgets/lockpanel.h"
#include "widgets/palettepanel.h"
#include "widgets/spintext.h"
#include "widgets/zarovnani.h"

namespace {

// The field width and the alignment gap are scaled with FromDIP where they are used; the two
// borders go to the frame as they are.
constexpr int kInfoFieldWidth = 60;
constexpr int kInfoGroupBorder = 4;
constexpr int kInfoRowBorder = 5;
constexpr int kAlignmentGap = 4;

// One entry field: its window id and the text key of its label. A null key marks an unused slot.
struct Field {
    int id;
    const char* labelKey;
};

// A labelled panel of up to four fields. The slots are filled from the front: AddGroup stops
// counting at the first null label key, so a field placed after an empty slot would not be built.
struct Group {
    int id;
    const char* labelKey;
    const char* tipKey;
    bool withLock;
    // Applied to every field of the group: 0 for margins, spacing and bleeds, 0.1 for the two size
    // groups.
    double minimum;
    Field fields[4];
};

// Listed in display order, not id order: left, right and top are kMarginLeft plus 0, 1 and 2, and
// bottom has an id of its own.
const Group kMargins = {PaletteId::kMarginsGroup, "INFO/MARGIN", "INFO/MARGINTIP", true, 0,
                        {{ControlId::kMarginLeft + 2, "INFO/TOP"},
                         {ControlId::kMarginBottom, "INFO/BOTTOM"},
                         {ControlId::kMarginLeft, "INFO/LEFT"},
                         {ControlId::kMarginLeft + 1, "INFO/RIGHT"}}};
const Group kCellSize = {PaletteId::kCellSizeGroup, "INFO/SIZE", "INFO/SIZETIP", false, 0.1,
                         {{ControlId::kAllHeight, "INFO/HEIGHT"}, {ControlId::kAllWidth, "INFO/WIDTH"}, {}, {}}};
const Group kSpacing = {PaletteId::kSpacingGroup, "INFO/SPACE", "INFO/SPACETIP", true, 0,
                        {{ControlId::kRowSpacing, "INFO/ROW"}, {ControlId::kColumnSpacing, "INFO/COL"}, {}, {}}};
// The ids follow the same pattern as those of the margins.
const Group kBleeds = {PaletteId::kBleedsGroup, "INFO/BLEED", "INFO/BLEEDTIP", true, 0,
                       {{ControlId::kBleedLeft + 2, "INFO/TOPBLEED"},
                        {ControlId::kBleedBottom, "INFO/BOTTOMBLEED"},
                        {ControlId::kBleedLeft, "INFO/LEFTBLEED"},
                        {ControlId::kBleedLeft + 1, "INFO/RIGHTBLEED"}}};
const Group kPositionSize = {PaletteId::kPositionSizeGroup, "INFO/POSSIZE", "INFO/POSSIZETIP", false, 0.1,
                             {{ControlId::kSelectedHeight, "INFO/POSHEIGHT"},
                              {ControlId::kSelectedWidth, "INFO/POSWIDTH"},
                              {},
                              {}}};

// The text as the toolkit's markup: the characters markup reads as its own, as entities.
wxString AsMarkup(const wxString& text)
{
    wxString markup;
    // Going character by character into a new string keeps the ampersand of an entity just written
    // from being escaped a second time, as successive replacements could do.
    for (const wxUniChar c : text) {
        if (c == '&')
            markup += "&amp;";
        else if (c == '<')
            markup += "&lt;";
        else if (c == '>')
            markup += "&gt;";
        else
            markup += c;
    }
    return markup;
}

// Creates controls on the frame's panel and puts them on the page being filled. It only borrows
// the frame and the panel, so it must not outlive the frame; BuildInfoPalette keeps it as a local.
class InfoPaletteBuilder {
public:
    explicit InfoPaletteBuilder(wxInfoFrame& frame) : m_frame(frame), m_parent(frame.GetPanel()) {}

    void AddGroup(const Group& group, bool expandedOnly, int modeMask)
    {
        int count = 0;
        // The bound is tested first, so a full group such as kMargins does not read a fifth slot;
        // kCellSize stops at 2.
        while (count < 4 && group.fields[count].labelKey)
            ++count;
        auto* panel = new wxLockPanel(m_parent, group.id, LangText(group.labelKey), count, group.withLock);
        for (int i = 0; i < count; ++i) {
            SpinText* field = panel->AddField(group.fields[i].id, LangText(group.fields[i].labelKey),
                                              m_parent->FromDIP(kInfoFieldWidth));
            field->SetMin(group.minimum, true);
        }
        panel->SetToolTips(LangText(group.tipKey));
        AddToPage(panel, kInfoGroupBorder, expandedOnly, modeMask, wxALL | wxEXPAND | wxALIGN_CENTER_VERTICAL);
    }

    // A vertical line between two groups. Callers give it the narrower visibility of its two
    // neighbours, so that it does not stay behind when one of them is hidden.
    void AddSeparator(bool expandedOnly, int modeMask)
    {
        auto* line = new wxStaticLine(m_parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
        AddToPage(line, 0, expandedOnly, modeMask, wxALL);
    }

    void AddTitle(const char* key, int modeMask)
    {
        // Bold by markup, not by font: the toolkit measures a label in a font of its own only
        // once the label shows, and the palette takes its size while the title is hidden.
        auto* title = new wxStaticText(m_parent, wxID_ANY, wxString());
        // Only the text is escaped, not the tags around it, so an ampersand in a translation shows
        // as itself and the tags still make it bold.
        title->SetLabelMarkup("<b>" + AsMarkup(LangText(key)) + "</b>");
        // In the order AddCheck uses, the flags mean: shown minimised, not limited to the expanded
        // palette, not stretched.
        m_frame.AddTrackedControl(title, kInfoRowBorder, true, false, modeMask, false);
    }

    // The box must already be a child of Parent(). Unlike the groups and lines, it goes in as a
    // tracked control, for which the caller chooses whether it shows while the palette is
    // minimised.
    void AddCheck(wxCheckBox* box, const char* tipKey, bool shownMinimised, bool expandedOnly, int modeMask,
                  bool stretch)
    {
        box->SetToolTip(LangText(tipKey));
        m_frame.AddTrackedControl(box, kInfoRowBorder, shownMinimised, expandedOnly, modeMask, stretch);
    }

    void AddToPage(wxWindow* window, int border, bool expandedOnly, int modeMask, int flags)
    {
        m_frame.AddControl(window, border, false, expandedOnly, modeMask, flags, 0);
    }

    wxWindow* Parent() const { return m_parent; }

private:
    wxInfoFrame& m_frame;
    wxWindow* m_parent;
};

void BuildGeometryPage(InfoPaletteBuilder& builder)
{
    wxWindow* parent = builder.Parent();
    builder.AddGroup(kMargins, false, JobMode::kFull);
    builder.AddSeparator(false, JobMode::kFull);
    builder.AddGroup(kCellSize, false, JobMode::kFull);
    builder.AddSeparator(false, JobMode::kFull);
    // Spacing and its automatic box have the wider mode mask, while the line before them keeps
    // kFull like the groups to its left.
    builder.AddGroup(kSpacing, false, JobMode::kEveryModeMask);
    builder.AddSeparator(true, JobMode::kFull);
    builder.AddGroup(kBleeds, true, JobMode::kFull);
    builder.AddTitle("INFO/TITLE", JobMode::kFull);
    // The only check box on this page that also shows while the palette is minimised.
    builder.AddCheck(new wxCheckBox(parent, ControlId::kNoMargins, LangText("INFO/NOMARGIN")), "INFO/NOMARGINTIP",
                     true, false, JobMode::kFull, false);
    builder.AddCheck(new wxCheckBox(parent, ControlId::kAutoMargins, LangText("INFO/AUTOMARGIN")),
                     "INFO/AUTOMARGINTIP", false, false, JobMode::kFull, false);
    // Without the style that lets the user pick the third state, a click only switches between on
    // and off; the undetermined state can be set by code alone.
    builder.AddCheck(new wxCheckBox(parent, ControlId::kAutoSpacing, LangText("INFO/AUTOSPACE"), wxDefaultPosition,
                                    wxDefaultSize, wxCHK_3STATE),
                     "INFO/AUTOSPACETIP", false, false, JobMode::kEveryModeMask, false);
    // Bleeds set by hand (the box unchecked) keep the palette expanded, where they show.
    auto* autoBleeds = new wxPCheckBox(parent, ControlId::kAutoBleeds, LangText("INFO/AUTOBLEED"));
    autoBleeds->SetExpected(false);
    builder.AddCheck(autoBleeds,
                     "INFO/AUTOBLEEDTIP", false, true, JobMode::kFull, true);
}

void BuildSelectionPage(InfoPaletteBuilder& builder)
{
    wxWindow* parent = builder.Parent();
    builder.AddToPage(new wxOrderPanel(parent, PaletteId::kOrderPanel), kInfoGroupBorder, false, JobMode::kFull,
                      wxLEFT | wxRIGHT | wxTOP);
    builder.AddSeparator(false, JobMode::kFull);
    // The title is the one item of this page with the wider mode mask; everything else here is
    // kFull.
    builder.AddTitle("INFO/TITLE2", JobMode::kEveryModeMask);
    builder.AddGroup(kPositionSize, false, JobMode::kFull);
    builder.AddSeparator(true, JobMode::kFull);
    auto* alignment = new wxZarovnani(parent, ControlId::kPositionAlign, LangText("INFO/ALIGN"),
                                      parent->FromDIP(kAlignmentGap), false);
    alignment->SetToolTips(LangText("INFO/ALIGNTIP"));
    builder.AddToPage(alignment, kInfoGroupBorder, true, JobMode::kFull, wxALL | wxEXPAND | wxALIGN_CENTER_VERTICAL);
    builder.AddSeparator(true, JobMode::kFull);
    builder.AddToPage(new wxCorrectionPanel(parent, PaletteId::kCorrectionPanel), kInfoGroupBorder, true, JobMode::kFull,
                      wxALL | wxEXPAND | wxALIGN_CENTER_VERTICAL);
}

} // namespace

wxPaletteFrame* BuildInfoPalette(wxWindow* mainFrame, wxImpoController& controller)
{
    // Relies on the settings table holding an entry for kInfoPalette.
    const SettingsPalette& entry = *FindSettingsPalette(PaletteId::kInfoPalette);
    auto* frame = new wxInfoFrame(mainFrame, entry.windowId, PaletteCaption(entry), entry.name, entry.dockType,
                                  &controller, entry.panelStyle);
    InfoPaletteBuilder builder(*frame);
    BuildGeometryPage(builder);
    // From here on the builder fills the second page; the same builder serves both, as it keeps no
    // page of its own.
    frame->AddPage();
    BuildSelectionPage(builder);
    // Filling ends on the second page, so the first is chosen before the construction is
    // completed.
    frame->SelectPage(0);
    frame->CompleteConstruction();
    return frame;
}
