/*
 * Builds one palette window from top to bottom: a check box, a paper thickness field, two
 * direction blocks of the same layout, and a line of information text. BuildThicknessPalette
 * creates the frame, and a short-lived builder fills its panel in call order. Both blocks go
 * through AddDirection and differ only in the constant table passed to it. No handler is bound and
 * no value is filled in here; the controls carry ids by which other code can find them.
 */
#include "palettes/thicknesspalette.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "app/impocontroller.h"
#include "engine/controlids.h"
#include "foundation/langtext.h"
#include "palettes/creepimages.h"
#include "palettes/creepinfotext.h"
#include "palettes/obrazekposunu.h"
#include "palettes/palettebuilder.h"
#include "palettes/palettetable.h"
#include "widgets/imagelookup.h"
#include "widgets/label.h"
#include "widgets/paletteframe.h"
#include "widgets/palettepanel.h"
#include "widgets/spintext.h"

namespace {

constexpr int kBorder = 5;
// Field widths are in device-independent pixels, converted by NewField: on Windows at 150%
// scaling, 60 becomes 90.
constexpr int kThicknessWidth = 60;
constexpr int kShiftWidth = 50;

// One creep direction: its switch and clickable label, its picture, its shift and illustration.
struct Direction {
    int checkId;
    int labelId;
    const char* labelKey;
    const char* picture;
    wxSize pictureSize;
    const char* valueKey;
    int fieldId;
    int illustrationId;
    const char* legendKey;
};

const Direction kOutward = {ControlId::kCreepOutward, ControlId::kOutwardLabel, "THICKNESS/OUT", "PROM_OD",
                            wxSize(29, 36), "THICKNESS/FIRST", ControlId::kOutwardShift,
                            ControlId::kOutwardShiftShown, "THICKNESS/DISTOUT"};
const Direction kInward = {ControlId::kCreepInward, ControlId::kInwardLabel, "THICKNESS/IN", "PROM_K",
                           wxSize(33, 35), "THICKNESS/LAST", ControlId::kInwardShift,
                           ControlId::kInwardShiftShown, "THICKNESS/DISTIN"};

// Holds no ownership: the panel, as parent, deletes the controls made here. They are all siblings,
// so the order of their creation is also the default tab order.
class ThicknessBuilder {
public:
    explicit ThicknessBuilder(wxPaletteFrame& frame) : m_frame(frame), m_parent(frame.GetPanel()) {}

    void AddWindow(wxWindow* window, int border, int flags) { AddPaletteControl(m_frame, window, Placement(border, flags)); }
    void AddRow(wxSizer* row, int border, int flags) { AddPaletteSizer(m_frame, row, Placement(border, flags)); }
    void AddSeparator() { AddWindow(new wxStaticLine(m_parent, wxID_ANY), 0, wxALL); }

    void AddThickness()
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxLabel(m_parent, wxID_ANY, LangText("THICKNESS/THICKNESS")),
                 wxSizerFlags(1).CenterVertical().Border(wxRIGHT, 3));
        SpinText* field = NewField(ControlId::kPaperThickness, kThicknessWidth);
        // Rules out a negative thickness. The shift fields made in AddDirection get no such limit
        // here.
        field->SetMin(0, true);
        row->Add(field, wxSizerFlags(1).CenterVertical());
        AddRow(row, kBorder, wxALL);
    }

    void AddDirection(const Direction& direction)
    {
        auto* switchRow = new wxBoxSizer(wxHORIZONTAL);
        // The box has no text of its own because the label beside it is a separate control with
        // its own id.
        switchRow->Add(new wxCheckBox(m_parent, direction.checkId, wxString()),
                       wxSizerFlags().CenterVertical().Border(wxRIGHT, 5));
        // The label takes the spare width, which pushes the picture to the right edge.
        switchRow->Add(new wxLabel(m_parent, direction.labelId, LangText(direction.labelKey)),
                       wxSizerFlags(1).CenterVertical());
        wxBitmap picture = LookupBitmap(direction.picture);
        // The validity test comes first because an invalid bitmap has no size or pixels to
        // convert. Scaling is to the exact size, whatever the proportions: a 58 by 72 picture
        // becomes 29 by 36 for the outward block.
        if (picture.IsOk() && picture.GetSize() != direction.pictureSize)
            picture = wxBitmap(picture.ConvertToImage().Scale(direction.pictureSize.x, direction.pictureSize.y));
        switchRow->Add(new wxStaticBitmap(m_parent, wxID_ANY, picture),
                       wxSizerFlags().CenterVertical());
        AddRow(switchRow, kBorder, wxLEFT | wxRIGHT);

        auto* valueRow = new wxBoxSizer(wxHORIZONTAL);
        valueRow->Add(new wxLabel(m_parent, wxID_ANY, LangText(direction.valueKey)),
                      wxSizerFlags().CenterVertical().Border(wxRIGHT, 3));
        valueRow->AddStretchSpacer(1);
        valueRow->Add(NewField(direction.fieldId, kShiftWidth), wxSizerFlags().CenterVertical());
        valueRow->Add(new wxObrazekPosunu(m_parent, direction.illustrationId),
                      wxSizerFlags().CenterVertical().Border(wxLEFT, 3));
        AddRow(valueRow, kBorder, wxALL);

        auto* legendRow = new wxBoxSizer(wxHORIZONTAL);
        legendRow->Add(new wxStaticText(m_parent, wxID_ANY, LangText(direction.legendKey)));
        legendRow->AddStretchSpacer(1);
        legendRow->Add(new wxStaticText(m_parent, wxID_ANY, LangText("THICKNESS/SADDLE")),
                       wxSizerFlags());
        // No top border, since the value row above already has one below it: the gap is 5, not 10.
        AddRow(legendRow, kBorder, wxLEFT | wxRIGHT | wxBOTTOM);
    }

    wxWindow* Parent() const { return m_parent; }

private:
    static ControlPlacement Placement(int border, int flags)
    {
        // Starts from the defaults, so everything but border and flags stays as ControlPlacement
        // sets it.
        ControlPlacement placement;
        placement.border = border;
        placement.flags = flags;
        return placement;
    }
    SpinText* NewField(int id, int width)
    {
        return new SpinText(m_parent, id, kUnitMillimetre, 3, m_parent->FromDIP(width), true);
    }

    wxPaletteFrame& m_frame;
    wxWindow* m_parent;
};

} // namespace

wxPaletteFrame* BuildThicknessPalette(wxWindow* mainFrame, wxImpoController& controller)
{
    // Comes before the AddDirection calls, which look their pictures up by name.
    AddCreepImages();
    wxPaletteFrame* frame = CreatePaletteFrame(mainFrame, controller, PaletteId::kThicknessPalette);
    ThicknessBuilder builder(*frame);
    // The default arguments are spelled out only to reach the last one, the window name.
    builder.AddWindow(new wxCheckBox(builder.Parent(), ControlId::kFollowPrevious, LangText("THICKNESS/FOLLOW"),
                                     wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check"),
                      kBorder, wxALL);
    builder.AddThickness();
    builder.AddSeparator();
    builder.AddDirection(kOutward);
    builder.AddSeparator();
    builder.AddDirection(kInward);
    builder.AddSeparator();
    builder.AddWindow(new wxCreepInfoText(builder.Parent(), ControlId::kCreepInfo, LangText("THICKNESS/CORR")),
                      kBorder, wxLEFT | wxRIGHT | wxBOTTOM);
    frame->CompleteConstruction();
    return frame;
}
