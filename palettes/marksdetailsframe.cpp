// The marks details palette: its eleven groups and the button that opens and closes it.
#include "palettes/marksdetailsframe.h"

#include <algorithm>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/textctrl.h>

#include "app/impocontroller.h"
#include "engine/controlids.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "palettes/marksdetailsimages.h"
#include "palettes/palettebuilder.h"
#include "palettes/paletteids.h"
#include "palettes/palettetable.h"
#include "widgets/gpanel.h"
#include "widgets/imagelookup.h"
#include "widgets/label.h"
#include "widgets/lockpanel.h"
#include "widgets/palettepanel.h"
#include "widgets/spintext.h"
#include "widgets/valuechangeddata.h"

using namespace PaletteId;

// Button and radio events are command events, which travel up from the group panels to this frame,
// so one table here serves controls that sit several levels down. The id kMarksInfoNumber belongs
// to the info text field.
wxBEGIN_EVENT_TABLE(wxMarksDetailsFrame, wxPaletteFrame)
    EVT_BUTTON(ControlId::kInfoFontButton, wxMarksDetailsFrame::ChooseInfoFont)
    EVT_BUTTON(ControlId::kLoadStripButton, wxMarksDetailsFrame::OnLoadStrip)
    EVT_TEXT_ENTER(ControlId::kMarksInfoNumber, wxMarksDetailsFrame::OnInfoText)
    EVT_RADIOBUTTON(ControlId::kStripPdfPage, wxMarksDetailsFrame::OnCustomStrip)
wxEND_EVENT_TABLE()

namespace {

constexpr int kColumns = 2;
// A mask with two mode bits set, 2 + 4. The bleed, bar and strip groups use it.
constexpr int kDetailedModes = 6;
constexpr int kGroupBorder = 3;
constexpr int kItemFlags = wxALL | wxALIGN_CENTER_VERTICAL;
constexpr int kItemBorder = 2;
// Leaves out wxTOP, so that groups stacked in a column are 3 pixels apart and not 6. The first
// group of each column takes wxALL instead.
constexpr int kGroupSides = wxLEFT | wxRIGHT | wxBOTTOM;
constexpr int kFieldWidth = 50;
constexpr int kPanelFieldWidth = 60;
constexpr int kNumberWidth = 40;
constexpr int kFieldDecimals = 3;
constexpr int kGridGap = 6;
// The first id of a group's row of four positions: left, right, top, bottom.
constexpr const char* kSideKeys[] = {"MARKSDET/LEFT", "MARKSDET/RIGHT", "MARKSDET/TOP", "MARKSDET/BOTTOM"};

// Wide enough for the longest value at the GUI font, never narrower than the given width.
int FieldWidth(wxWindow* window, const wxString& longest, int minimum)
{
    // The 12 pixels come on top of the bare text. A sample text 75 wide with a minimum of 50 gives
    // 87; one 30 wide gives 42 and so the minimum of 50.
    return std::max(minimum, window->GetTextExtent(longest).x + 12);
}

bool IsLineWidth(int id)
{
    // Both ends count. The line width ids have to stay in one unbroken run, because an id outside
    // it gets the length unit.
    return id >= ControlId::kMarksWidthsFirst && id <= ControlId::kMarksWidthsLast;
}

} // namespace

// Fills one group row by row; the three flags of each item are its visibility lists: own
// values, trim-bleed distances, two-sided only.
class wxMarksDetailsFrame::GroupBuilder {
public:
    // Holds references only and lives as long as one Build method. What it creates are child
    // windows of the group, so they stay when the builder goes.
    GroupBuilder(wxImpoController& controller, wxGPanel& group) : m_controller(controller), m_group(group) {}

    wxGPanel& Group() { return m_group; }

    // Picks the unit by id and takes it from the controller at the time of building. The sample
    // text has a minus sign because fields without minZero get no lower limit here.
    SpinText* NewField(int id, int width, bool minZero)
    {
        const LengthUnit unit = IsLineWidth(id) ? m_controller.GetWidthUnits() : m_controller.GetLengthUnits();
        auto* field =
            new SpinText(&m_group, id, unit, kFieldDecimals, FieldWidth(&m_group, "-9999.999 mm", width), true);
        if (minZero)
            field->SetMin(0, true);
        return field;
    }

    // Label and field get the same own flag, so the two appear and vanish together. The field is
    // returned so that a caller can still give it a tool tip.
    SpinText* Field(int row, int id, const char* key, bool minZero, bool own)
    {
        auto* label = new wxLabel(&m_group, wxID_ANY, LangText(key));
        m_group.AddWindow(label, row, kItemFlags, own, false, false, kItemBorder);
        SpinText* field = NewField(id, kFieldWidth, minZero);
        m_group.AddControl(field, row, kItemFlags, own, false, false, kItemBorder);
        return field;
    }

    // Pass first for the button that opens a choice. The radio buttons created after it join that
    // choice until another one has first set, so the order of the calls decides who excludes whom.
    wxRadioButton* Radio(int row, int id, const char* key, bool first, bool own, bool twoSided)
    {
        // A null key gives a button without text, for choices that are shown by a picture beside
        // them.
        auto* button = NewRadio(id, key ? LangText(key) : wxString(), first);
        m_group.AddWindow(button, row, kItemFlags, own, false, twoSided, kItemBorder);
        return button;
    }

    // Only creates the button. Callers that use it directly place it in a sizer of their own and
    // must put it on a visibility list themselves.
    wxRadioButton* NewRadio(int id, const wxString& label, bool first)
    {
        return new wxRadioButton(&m_group, id, label, wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0);
    }

    // Like NewRadio this leaves the placing to the caller; Check is the variant that also adds the
    // box to a row.
    wxCheckBox* NewCheck(int id, const char* key)
    {
        return new wxCheckBox(&m_group, id, LangText(key), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "check");
    }

    wxCheckBox* Check(int row, int id, const char* key)
    {
        wxCheckBox* box = NewCheck(id, key);
        m_group.AddWindow(box, row, kItemFlags, false, false, false, kItemBorder);
        return box;
    }

    // A kind's own distance, length and line width, shown while its group is unlocked.
    void OwnSizes(int row, int distanceId, int lengthId, int widthId)
    {
        // The distance has no lower limit, while length and line width start at zero.
        Field(row, distanceId, "MARKSDET/DIST", false, true);
        Field(row, lengthId, "MARKSDET/LEN", true, true);
        Field(row, widthId, "MARKSDET/WIDTH", true, true);
    }

    // The three target styles, each a radio button without text beside its picture.
    void Styles(int row, int firstId)
    {
        // Ids and pictures run in step, so the three style ids must be consecutive: style 1 takes
        // firstId + 1 and the picture IDB_MARK2.
        for (int style = 0; style < 3; ++style) {
            if (style > 0)
                m_group.AddSpacer(row, 10, false);
            Radio(row, firstId + style, nullptr, style == 0, false, false);
            auto* picture = new wxStaticBitmap(&m_group, wxID_ANY,
                                               LookupBitmap(wxString::Format("IDB_MARK%d", style + 1)));
            m_group.AddWindow(picture, row, kItemFlags, false, false, false, kItemBorder);
        }
    }

    // Four positions, the first starting a radio group; shown only with the group's own values.
    void Sides(int row, int firstId)
    {
        // The four ids must follow each other in the order of kSideKeys; firstId + 2, for example,
        // is the top position.
        for (int side = 0; side < 4; ++side)
            Radio(row, firstId + side, kSideKeys[side], side == 0, true, false);
    }

    // Called before the styles or positions, which go into the same row 0.
    void LockRow(int lockId)
    {
        m_group.AddLockButton(lockId, 0, kItemFlags);
        m_group.AddSpacer(0, 6, true);
    }

    // Takes up a whole row, so the row numbers of a group have to count its lines too.
    void Line(int row)
    {
        auto* line = new wxStaticLine(&m_group, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
        m_group.AddWindow(line, row, wxEXPAND | wxTOP | wxBOTTOM, false, false, false, kItemBorder);
    }

private:
    wxImpoController& m_controller;
    wxGPanel& m_group;
};

wxMarksDetailsFrame::wxMarksDetailsFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                                         const wxString& name, wxImpoController& controller, long panelStyle)
    : wxPaletteFrame(parent, id, title, name, wxString(), 0, DockFloating, &controller, panelStyle, false, 0, false,
                     kColumns),
      m_controller(controller)
{
    // Comes before the groups, which look up the target style and strip pictures while they are
    // being built.
    AddMarksDetailsImages();
    SetDockable(false);
    // The order of these calls is the order within each column: the first six groups go to column
    // 0, the five from the colour bar on to column 1.
    BuildSizesGroup();
    BuildTrimGroup();
    BuildCentreGroup();
    BuildBleedGroup();
    BuildRegistrationGroup();
    BuildInnerGroup();
    BuildBarGroup(kColourBarGroup, kColourBarDetail, "MARKSDET/COLORBAR", "MARKSDET/COLORBARTIP", kColourBarLeft);
    BuildBarGroup(kGreyBarGroup, kGreyBarDetail, "MARKSDET/GRAY", "MARKSDET/GRAYTIP", kGreyBarLeft);
    BuildStripGroup();
    BuildCentreLineGroup();
    BuildInfoGroup();
    CompleteConstruction();
    // Needs the field that BuildInfoGroup creates. Focus events do not travel up to the parent as
    // command events do, so an entry in the event table would not see them and the field itself is
    // bound.
    m_infoText->Bind(wxEVT_KILL_FOCUS, &wxMarksDetailsFrame::OnInfoTextFocusLost, this);
}

// The pointers kept in the members are to child windows and a sizer that belong to the window
// tree, which wxWidgets destroys with the frame, so nothing is deleted here.
wxMarksDetailsFrame::~wxMarksDetailsFrame() = default;

// Other windows pass straight to the base class. SetJobMode and FindGroup walk the list filled
// here, so a group that reached the frame by another way would miss later mode changes and could
// not be found.
void wxMarksDetailsFrame::AddControl(wxWindow* window, int border, bool shownMinimised, bool expandedOnly,
                                     int modeMask, int flags, int column)
{
    if (auto* group = dynamic_cast<wxGPanel*>(window)) {
        m_groups.push_back(group);
        group->SetLockMode(m_controller.GetJobMode());
    }
    wxPaletteFrame::AddControl(window, border, shownMinimised, expandedOnly, modeMask, flags, column);
}

void wxMarksDetailsFrame::SetJobMode(int mode)
{
    // The groups change first, so that the base class already finds them in the new mode.
    for (wxGPanel* group : m_groups)
        group->SetLockMode(mode);
    wxPaletteFrame::SetJobMode(mode);
}

// Returns null when no group has the id, which callers have to check. The common sizes group is
// built with wxID_ANY and so has no fixed id to ask for.
wxGPanel* wxMarksDetailsFrame::FindGroup(int id) const
{
    for (wxGPanel* group : m_groups) {
        if (group->GetId() == id)
            return group;
    }
    return nullptr;
}

// The last step of each Build method: the state is updated once the group holds all its items, and
// only then does the group go to the frame. No group is shown in the minimised palette.
void wxMarksDetailsFrame::AddGroup(wxGPanel* group, bool expandedOnly, int modeMask, int flags, int column)
{
    group->UpdateState();
    AddControl(group, kGroupBorder, false, expandedOnly, modeMask, flags, column);
}

namespace {

// A group with its caption check box (the kind's second id) and its tool tip, which every
// control added to it after takes as well.
wxGPanel* NewKindGroup(wxWindow* parent, int id, int checkId, const char* key, const char* tipKey, int extraRows)
{
    // The last argument counts the rows after row 0, so it equals the highest row number the
    // caller fills: 0 for the bars, 1 for trim, 10 for the info line. A new row in a Build method
    // needs a higher number there.
    auto* group = new wxGPanel(parent, id, wxString(), LangText(key), checkId, extraRows);
    group->SetToolTip(LangText(tipKey));
    return group;
}

} // namespace

// The common values have no caption check box and no lock, so the group is created directly and
// not through NewKindGroup. Its fields are added without the own flag and do not depend on a lock.
void wxMarksDetailsFrame::BuildSizesGroup()
{
    auto* group = new wxGPanel(GetPanel(), wxID_ANY, LangText("MARKSDET/SIZE"), wxString(), 0, 4);
    GroupBuilder rows(m_controller, *group);
    const wxString tip = LangText("MARKSDET/COMMONTIP");
    rows.Field(1, kCommonDistance, "MARKSDET/DIST", false, false)->SetToolTip(tip);
    rows.Field(1, kCommonLength, "MARKSDET/LEN", true, false)->SetToolTip(tip);
    rows.Field(1, kCommonWidth, "MARKSDET/WIDTH", true, false)->SetToolTip(tip);
    // Opens the choice that the black button below joins.
    rows.Radio(2, kMarksRegistrationColour, "MARKSDET/REGCOLOR", true, false, false)
        ->SetToolTip(LangText("MARKSDET/REGCOLORTIP"));
    rows.Radio(2, kMarksBlack, "MARKSDET/BLACK", false, false, false);
    auto* line = new wxStaticLine(group, wxID_ANY);
    group->AddWindow(line, 3, wxEXPAND | wxTOP | wxBOTTOM, false, false, false, kItemBorder);
    // Row 4 holds the named marks settings, which the marks palette shares.
    AddGroup(group, false, JobMode::kEveryModeMask, wxALL, 0);
}

void wxMarksDetailsFrame::BuildTrimGroup()
{
    wxGPanel* group =
        NewKindGroup(GetPanel(), kTrimGroup, kTrimDetail, "MARKSDET/TRIM", "MARKSDET/TRIMTIP", 1);
    GroupBuilder rows(m_controller, *group);
    // The lock button's id is the group's id plus a fixed offset, as in the other groups with a
    // lock. The id of a new group must leave that sum free.
    group->AddLockButton(kTrimGroup + kGroupLockOffset, 0, kItemFlags);
    rows.OwnSizes(1, kTrimDistance, kTrimLength, kTrimWidth);
    AddGroup(group, false, JobMode::kEveryModeMask, kGroupSides, 0);
}

void wxMarksDetailsFrame::BuildCentreGroup()
{
    wxGPanel* group =
        NewKindGroup(GetPanel(), kCentreGroup, kCentreDetail, "MARKSDET/CENTRE", "MARKSDET/CENTRETIP", 1);
    GroupBuilder rows(m_controller, *group);
    group->AddLockButton(kCentreGroup + kGroupLockOffset, 0, kItemFlags);
    // The two check boxes stand in row 0 without the own flag, so locking the group hides the
    // sizes in row 1 but leaves these.
    rows.Check(0, kCentreMarksSheet, "MARKSDET/CENTRESHEET");
    rows.Check(0, kCentreMarksPages, "MARKSDET/CENTREPAGE");
    rows.OwnSizes(1, kCentreDistance, kCentreLength, kCentreWidth);
    AddGroup(group, true, JobMode::kFull, kGroupSides, 0);
}

void wxMarksDetailsFrame::BuildBleedGroup()
{
    wxGPanel* group =
        NewKindGroup(GetPanel(), kBleedGroup, kBleedDetail, "MARKSDET/BLEED", "MARKSDET/BLEEDTIP", 1);
    GroupBuilder rows(m_controller, *group);
    group->AddSpacer(0, 5, false);
    rows.Check(0, kBleedMarksByBleed, "MARKSDET/BYBLEED");
    group->AddLockButton(kBleedGroup + kGroupLockOffset, 0, kItemFlags);

    // The panel's own lock only makes the four distances one; the job does not keep it.
    auto* distances = new wxLockPanel(group, ControlId::kTrimBleedDistance, LangText("MARKSDET/DISTTRIMBLEED"), 4,
                                      true);
    // The same width serves the four distances and the two line fields further down.
    const int width = FieldWidth(group, "-9999.999 mm", kPanelFieldWidth);
    distances->AddField(kTrimBleedTop, LangText("MARKSDET/TOP"), width);
    distances->AddField(kTrimBleedBottom, LangText("MARKSDET/BOTTOM"), width);
    distances->AddField(kTrimBleedLeft, LangText("MARKSDET/LEFT"), width);
    distances->AddField(kTrimBleedRight, LangText("MARKSDET/RIGHT"), width);
    distances->SetToolTips(LangText("MARKSDET/DISTTRIMBLEEDTIP"));
    // Only on the trim-bleed list, whereas the line sizes below are only on the own values list.
    // The two panels can therefore come and go separately.
    group->AddControlWithHelp(distances, 1, kItemFlags, false, true, false, kItemBorder);
    group->AddSpacer(1, 0, true);
    auto* line = new wxStaticLine(group, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
    // The line divides the two panels, so it carries both flags.
    group->AddWindow(line, 1, wxEXPAND | wxLEFT | wxRIGHT, true, true, false, kItemBorder);
    group->AddSpacer(1, 0, true);
    auto* mark = new wxLockPanel(group, wxID_ANY, LangText("MARKSDET/LINE"), 2, false);
    // One loop for both fields, since IsLineWidth finds the right unit for each id.
    for (const auto& [id, key] : {std::pair<int, const char*>{kBleedMarkLength, "MARKSDET/LINELEN"},
                                  std::pair<int, const char*>{kBleedMarkWidth, "MARKSDET/LINEWIDTH"}}) {
        // The panel may return no field; minimum and unit are then skipped.
        if (SpinText* field = mark->AddField(id, LangText(key), width)) {
            field->SetMin(0, true);
            field->SetUnit(IsLineWidth(id) ? m_controller.GetWidthUnits() : m_controller.GetLengthUnits());
        }
    }
    group->AddControlWithHelp(mark, 1, kItemFlags, true, false, false, kItemBorder);
    // AddField takes no unit, so the four distances get theirs afterwards, by index.
    for (int i = 0; i < distances->GetFieldCount(); ++i)
        distances->GetField(i)->SetUnit(m_controller.GetLengthUnits());
    AddGroup(group, false, kDetailedModes, kGroupSides, 0);
}

// Three rows: the styles beside the lock, the group's own sizes, and the places where the marks
// are set. Only the middle row has the own flag.
void wxMarksDetailsFrame::BuildRegistrationGroup()
{
    wxGPanel* group = NewKindGroup(GetPanel(), kRegistrationGroup, kRegistrationDetail, "MARKSDET/REGIS",
                                   "MARKSDET/REGISTIP", 2);
    GroupBuilder rows(m_controller, *group);
    rows.LockRow(kRegistrationGroup + kGroupLockOffset);
    rows.Styles(0, kRegistrationStyle1);
    // Written out instead of using OwnSizes, because size and line width have label texts of their
    // own here.
    rows.Field(1, kRegistrationDistance, "MARKSDET/DIST", false, true);
    rows.Field(1, kRegistrationSize, "MARKSDET/REGSIZE", true, true);
    rows.Field(1, kRegistrationWidth, "MARKSDET/REGLINEWIDTH", true, true);
    rows.Check(2, kRegistrationSheetCentre, "MARKSDET/REGCENTRESHEET");
    rows.Check(2, kRegistrationSheetEdge, "MARKSDET/REGEDGESHEET");
    rows.Check(2, kRegistrationPageCentre, "MARKSDET/REGCENTREPAGE");
    AddGroup(group, false, JobMode::kEveryModeMask, kGroupSides, 0);
}

// Built like the registration group but without a distance field, and shown only in the expanded
// palette in the full job mode.
void wxMarksDetailsFrame::BuildInnerGroup()
{
    wxGPanel* group = NewKindGroup(GetPanel(), kInnerGroup, kInnerDetail, "MARKSDET/IN", "MARKSDET/INTIP", 2);
    GroupBuilder rows(m_controller, *group);
    rows.LockRow(kInnerGroup + kGroupLockOffset);
    rows.Styles(0, kInnerStyle1);
    rows.Field(1, kInnerSize, "MARKSDET/INSIZE", true, true);
    group->AddSpacer(1, 10, false);
    rows.Field(1, kInnerWidth, "MARKSDET/INLINEWIDTH", true, true);
    rows.Check(2, kInnerAtEdges, "MARKSDET/INEDGEPAGE");
    rows.Check(2, kInnerAtCentres, "MARKSDET/INCENTREPAGE");
    AddGroup(group, true, JobMode::kFull, kGroupSides, 0);
}

// Serves the colour bar and the grey bar, which differ only in ids and texts. Everything fits in
// row 0, so there are no extra rows.
void wxMarksDetailsFrame::BuildBarGroup(int id, int checkId, const char* key, const char* tipKey,
                                        int firstPosition)
{
    wxGPanel* group = NewKindGroup(GetPanel(), id, checkId, key, tipKey, 0);
    GroupBuilder rows(m_controller, *group);
    rows.LockRow(id + kGroupLockOffset);
    rows.Sides(0, firstPosition);
    // The colour bar is the first group of column 1 and needs a border at the top as well; the
    // grey bar follows below it.
    AddGroup(group, false, kDetailedModes, id == kColourBarGroup ? wxALL : kGroupSides, 1);
}

void wxMarksDetailsFrame::BuildStripGroup()
{
    wxGPanel* group =
        NewKindGroup(GetPanel(), kStripGroup, kStripDetail, "MARKSDET/STRIP", "MARKSDET/STRIPTIP", 1);
    GroupBuilder rows(m_controller, *group);
    rows.LockRow(kStripGroup + kGroupLockOffset);
    rows.Sides(0, kStripLeft);
    // Starts a new choice. Without it the button would join the four positions above, and choosing
    // the cells would clear the strip's position.
    rows.Radio(1, ControlId::kStripCells, nullptr, true, false, false);
    auto* strip = new wxStaticBitmap(group, wxID_ANY, LookupBitmap("IDB_LISTA1"));
    group->AddWindow(strip, 1, kItemFlags, false, false, false, kItemBorder);
    group->AddSpacer(1, 10, false);
    rows.Radio(1, ControlId::kStripPdfPage, "MARKSDET/CUSTOMSTRIP", false, false, false);
    auto* load = new wxButton(group, ControlId::kLoadStripButton, LangText("MARKSDET/LOADSTRIP"));
    group->AddWindow(load, 1, kItemFlags, false, false, false, kItemBorder);
    AddGroup(group, true, kDetailedModes, kGroupSides, 1);
}

void wxMarksDetailsFrame::BuildCentreLineGroup()
{
    wxGPanel* group = NewKindGroup(GetPanel(), kCentreLineGroup, kCentreLineDetail, "MARKSDET/CENTRELINE",
                                   "MARKSDET/CENTRELINETIP", 2);
    GroupBuilder rows(m_controller, *group);
    // One row for each direction of line: a check box followed by its three choices, which makes
    // four columns.
    auto* grid = new wxFlexGridSizer(2, 4, kGridGap, kGridGap);
    const struct {
        int check;
        const char* key;
        int both;
        int front;
        int back;
    } lines[] = {{ControlId::kVerticalLines, "MARKSDET/CLVERT", kVerticalBoth, kVerticalFront, kVerticalBack},
                 {ControlId::kHorizontalLines, "MARKSDET/CLHOR", kHorizontalBoth, kHorizontalFront,
                  kHorizontalBack}};
    for (const auto& line : lines) {
        grid->Add(rows.NewCheck(line.check, line.key), 0, wxALIGN_CENTER_VERTICAL);
        const std::pair<int, const char*> choices[] = {
            {line.both, "MARKSDET/CLAR"}, {line.front, "MARKSDET/CLA"}, {line.back, "MARKSDET/CLR"}};
        for (const auto& [id, key] : choices) {
            // The first choice of each line opens a new group, so vertical and horizontal lines
            // are chosen independently.
            wxRadioButton* button = rows.NewRadio(id, LangText(key), id == line.both);
            grid->Add(button, 0, wxALIGN_CENTER_VERTICAL);
            // The button goes into the grid and not through AddWindow with its flags, so it has to
            // be put on the list by hand. The check boxes are left off it.
            group->AddToUnlockedList(button);
        }
    }
    group->AddSizer(grid, 1, wxALL, false, false, false, kItemBorder);
    rows.Field(2, kCentreLineDistance, "MARKSDET/CLDIST", false, false);
    rows.Field(2, kCentreLineWidth, "MARKSDET/CLWIDTH", false, false);
    AddGroup(group, true, JobMode::kFull, kGroupSides, 1);
}

// Fills rows 0 to 10, with separator lines in rows 3, 5, 7 and 9. Putting in a row means
// renumbering those after it and raising the count passed here.
void wxMarksDetailsFrame::BuildInfoGroup()
{
    wxGPanel* group =
        NewKindGroup(GetPanel(), kInfoGroup, kInfoDetail, "MARKSDET/INFO", "MARKSDET/INFOTIP", 10);
    GroupBuilder rows(m_controller, *group);
    rows.LockRow(kInfoGroup + kGroupLockOffset);
    rows.Sides(0, kInfoLeft);
    rows.Check(1, kInfoJobName, "MARKSDET/INFONAME");
    rows.Check(1, kInfoOwnText, "MARKSDET/INFOTEXT");
    m_infoText = new wxTextCtrl(group, ControlId::kMarksInfoNumber, wxString(), wxDefaultPosition, wxDefaultSize, 0);
    group->AddWindow(m_infoText, 2, wxEXPAND | wxALL, false, false, false, kItemBorder);
    rows.Line(3);

    // Two by two, filled row by row: the sheet number and the starting number first, then the two
    // choices for the sides.
    auto* numbering = new wxFlexGridSizer(2, 2, kGridGap, kGridGap);
    numbering->Add(rows.NewCheck(kInfoSheetNumber, "MARKSDET/INFONUM"), 0, wxALIGN_CENTER_VERTICAL);
    // The check box and its number field share a sizer so that they take up one cell of the grid.
    auto* from = new wxBoxSizer(wxHORIZONTAL);
    from->Add(rows.NewCheck(kInfoNumberFrom, "MARKSDET/INFONUMFROM"), 0, wxALIGN_CENTER_VERTICAL);
    // A whole number without a unit, with room for at least five digits and no value below zero.
    auto* start = new SpinText(group, ControlId::kMarksFirstNumber, kUnitNone, 0,
                               FieldWidth(group, "99999", kNumberWidth), true);
    start->SetMin(0, true);
    start->SetToolTip(LangText("MARKSDET/INFOTIP"));
    from->Add(start, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, kItemBorder);
    numbering->Add(from, 0, wxALIGN_CENTER_VERTICAL);
    for (const auto& [id, key] : {std::pair<int, const char*>{kNumberSidesAlike, "MARKSDET/INFOAREQUAL"},
                                  std::pair<int, const char*>{kNumberSidesApart, "MARKSDET/INFOARNOEQUAL"}}) {
        auto* cell = new wxBoxSizer(wxHORIZONTAL);
        // Takes up the free width and so pushes the button to the right end of its cell. This
        // works only because the cell is added with wxEXPAND below.
        cell->AddStretchSpacer(1);
        wxRadioButton* button = rows.NewRadio(id, LangText(key), id == kNumberSidesAlike);
        cell->Add(button, 0, wxALIGN_CENTER_VERTICAL);
        group->AddToUnlockedList(button);
        numbering->Add(cell, 1, wxEXPAND);
    }
    group->AddSizer(numbering, 4, wxALL, false, false, false, kItemBorder);
    rows.Line(5);
    rows.Check(6, kInfoColourNames, "MARKSDET/INFOCOLOR");
    // Begins a choice of its own, separate from the numbering buttons created just before.
    rows.Radio(6, kProcessOnly, "MARKSDET/INFOCMYK", true, false, false);
    rows.Radio(6, kProcessAndSpot, "MARKSDET/INFOCMYKSPOT", false, false, false);
    rows.Line(7);
    rows.Check(8, kInfoDate, "MARKSDET/INFODATE");
    rows.Line(9);

    auto* font = new wxButton(group, ControlId::kInfoFontButton, LangText("MARKSDET/INFOFONT"));
    group->AddWindow(font, 10, kItemFlags, false, false, false, kItemBorder);
    auto* preview = new wxBoxSizer(wxVERTICAL);
    m_preview = new wxLabel(group, kInfoPreview, LangText("MARKSDET/INFOPREV"));
    preview->Add(m_preview, 0, wxEXPAND);
    // Starts empty, below the preview text. It is kept in a member so that entries can be put in
    // after construction.
    m_colourRow = new wxBoxSizer(wxHORIZONTAL);
    preview->Add(m_colourRow, 0, wxTOP, kItemBorder);
    group->AddSizer(preview, 10, wxEXPAND | wxALL, false, false, false, kItemBorder);
    AddGroup(group, false, JobMode::kEveryModeMask, kGroupSides, 1);
}

void ToggleMarksDetailsPalette(wxWindow* mainFrame, wxImpoController& controller)
{
    // The search by id covers the open top-level windows, so no pointer to the palette has to be
    // kept between two calls.
    if (wxWindow* open = wxWindow::FindWindowById(kMarksDetailsPalette)) {
        // Without force, so a close handler may still refuse. The function returns in either case
        // and does not open a second palette.
        open->Close(false);
        return;
    }
    const SettingsPalette* entry = FindSettingsPalette(kMarksDetailsPalette);
    // Without a table entry there is no caption, name or style to build from, so nothing opens.
    if (!entry)
        return;
    // The pointer is not stored: the frame belongs to the window tree, and the next call finds it
    // by its id.
    new wxMarksDetailsFrame(mainFrame, entry->windowId, PaletteCaption(*entry), entry->name, controller,
                            entry->panelStyle);
    // Must follow the constructor, since the controls have to exist before they can be given
    // values.
    controller.RefreshAllViews();
}
