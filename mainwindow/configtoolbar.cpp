/*
 * Keeps a full list of a toolbar's tools beside the toolkit's own and rebuilds the toolkit's from
 * it whenever the user hides or shows one. InitItems takes the list once; from then on a layout
 * text or a menu command changes the flags in m_items, m_vertical and m_showText, and
 * RebuildTools, Realize and RelayoutPalette, in that order, bring them to the screen. The same
 * flags are turned back into text when the job mode changes or the toolbar is destroyed. Mouse
 * handling moves the palette around the toolbar and takes it out of the dock bar.
 */
#include "mainwindow/configtoolbar.h"

#include <memory>

#include <wx/config.h>
#include <wx/menu.h>
#include <wx/tokenzr.h>

#include "app/impocontroller.h"
#include "app/settings.h"
#include "engine/impo.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "mainwindow/mainwindowids.h"
#include "mainwindow/toolstate.h"
#include "widgets/paletteframe.h"
#include "widgets/palettepanel.h"

using namespace MainWindowId;

namespace {

// The update handler is bound to this range alone; a tool with an id outside it never reaches
// OnUpdateUI.
constexpr int kFirstOwnTool = 3809;
constexpr int kLastOwnTool = 3835;
constexpr char kToolsGroup[] = "/Tools/";

} // namespace

// The mouse and menu entries catch every such event before the toolkit's toolbar does, so their
// handlers must skip what they do not use up.
wxBEGIN_EVENT_TABLE(ConfigToolBar, wxAuiToolBar)
    EVT_MOUSE_EVENTS(ConfigToolBar::OnMouse)
    EVT_AUITOOLBAR_TOOL_DROPDOWN(wxID_ANY, ConfigToolBar::OnToolDropDown)
    EVT_AUITOOLBAR_OVERFLOW_CLICK(wxID_ANY, ConfigToolBar::OnOverflowClick)
    EVT_MENU(wxID_ANY, ConfigToolBar::OnMenu)
    EVT_UPDATE_UI_RANGE(kFirstOwnTool, kLastOwnTool, ConfigToolBar::OnUpdateUI)
    EVT_ERASE_BACKGROUND(ConfigToolBar::OnEraseBackground)
wxEND_EVENT_TABLE()

ConfigToolBar::ConfigToolBar(wxWindow* parent, wxWindowID id, wxImpoController& controller, wxPaletteFrame* palette,
                             ToolState* toolState)
    : wxAuiToolBar(parent, id, wxDefaultPosition, wxDefaultSize, wxAUI_TB_TEXT | wxAUI_TB_GRIPPER | wxAUI_TB_OVERFLOW),
      m_controller(controller), m_palette(palette), m_toolState(toolState), m_jobMode(controller.GetJobMode()),
      m_name(palette->GetTitle())
{
    SetWindowStyleFlag(GetWindowStyleFlag() | wxCLIP_CHILDREN | wxTRANSPARENT_WINDOW);
}

// The menu commands change only the members and the screen; their result reaches the settings here
// or in SetJobMode.
ConfigToolBar::~ConfigToolBar()
{
    SaveLayout();
}

// Copies the tools because RebuildTools clears the toolkit's own list, where a hidden tool would
// be lost. Call it once, after the last tool is added: a second call would read back only the
// tools then shown and forget the others.
void ConfigToolBar::InitItems()
{
    m_items.clear();
    for (size_t i = 0; i < GetToolCount(); ++i) {
        const wxAuiToolBarItem* tool = FindToolByIndex(static_cast<int>(i));
        ConfigToolBarItem item;
        item.id = tool->GetId();
        item.label = tool->GetLabel();
        item.shortHelp = tool->GetShortHelp();
        item.longHelp = tool->GetLongHelp();
        item.kind = tool->GetKind();
        if (tool->GetBitmapBundle().IsOk())
            item.bitmap = tool->GetBitmapBundle().GetBitmap(wxDefaultSize);
        m_items.push_back(item);
    }
    LoadLayout();
    RebuildTools();
    Realize();
}

wxString ConfigToolBar::GetEntryName() const
{
    return m_jobMode == JobMode::kQuick ? m_name + "Quick" : m_name;
}

// The name is the plain palette name without "Quick", as the mode comes separately. For "tbmain"
// in quick mode the answer "o0,t1,3813" means horizontal, with labels, tool 3813 hidden; a name
// not listed hides nothing.
wxString ConfigToolBar::DefaultLayout(const wxString& name, int mode)
{
    if (mode == JobMode::kQuick) {
        if (name == "tbmain")
            return "o0,t1,3813";
        if (name == "tbfile")
            return "o0,t1,3623,3624,3625,3834";
        if (name == "tbtools")
            return "o0,t1,3827";
    }
    if (mode == JobMode::kFull && name == "tbtools")
        return "o0,t1,3827";
    return "o0,t1";
}

bool ConfigToolBar::LoadLayout()
{
    wxString text;
    const bool stored = OpenSettings()->Read(kToolsGroup + GetEntryName(), &text);
    // Sets the flags only, so callers follow with RebuildTools and Realize.
    ApplyLayout(stored ? text : DefaultLayout(m_name, m_jobMode), false);
    return stored;
}

void ConfigToolBar::ApplyLayout(const wxString& text, bool rebuild)
{
    if (text.empty())
        return;
    // The text names hidden tools only, so everything is shown first; otherwise tools hidden by
    // the previous layout would stay hidden.
    for (ConfigToolBarItem& item : m_items)
        item.visible = true;
    // Upright in the dock bar would not fit its row.
    m_vertical = text.StartsWith("o1") && !m_palette->IsInDockBar();
    // AfterFirst gives an empty text when there is no comma, so a bare "o0" ends up without labels
    // and with no tool hidden.
    wxString rest = text.AfterFirst(',');
    m_showText = rest.StartsWith("t1");
    rest = rest.AfterFirst(',');
    wxStringTokenizer parts(rest, ",");
    while (parts.HasMoreTokens()) {
        long id = 0;
        if (!parts.GetNextToken().ToLong(&id))
            continue;
        for (ConfigToolBarItem& item : m_items) {
            // Items may share an id, so each mention hides the next one still visible: an id
            // listed twice hides its first two items. Ids that match no item are passed over.
            if (item.id == id && item.visible) {
                item.visible = false;
                break;
            }
        }
    }
    if (!rebuild)
        return;
    RebuildTools();
    Realize();
    RelayoutPalette();
}

// The counterpart of ApplyLayout: an upright bar with labels and tool 3823 hidden gives
// "o1,t1,3823". Hidden items are written in list order, one id for each, even when ids repeat.
wxString ConfigToolBar::FormatLayout() const
{
    wxString text = m_vertical ? "o1," : "o0,";
    text += m_showText ? "t1" : "t0";
    for (const ConfigToolBarItem& item : m_items) {
        if (!item.visible)
            text += wxString::Format(",%i", item.id);
    }
    return text;
}

void ConfigToolBar::SaveLayout() const
{
    auto settings = OpenSettings();
    settings->Write(kToolsGroup + GetEntryName(), FormatLayout());
    settings->Flush();
}

// Fills the toolbar from m_items and sets its style from the flags. It neither realizes the
// toolbar nor resizes the palette, which is left to the caller.
void ConfigToolBar::RebuildTools()
{
    ClearTools();
    bool separatorPending = false;
    for (const ConfigToolBarItem& item : m_items) {
        if (!item.visible)
            continue;
        // Separators in a row, or at the ends, would show as gaps of their own.
        if (item.IsSeparator()) {
            // A separator is only noted here and added once a visible tool follows. Tool,
            // separator, hidden tool, separator, tool thus gives one separator, and a trailing one
            // is never added.
            separatorPending = GetToolCount() > 0;
            continue;
        }
        if (separatorPending)
            AddSeparator();
        separatorPending = false;
        AddTool(item.id, item.label, item.bitmap, item.shortHelp, static_cast<wxItemKind>(item.kind));
        SetToolLongHelp(item.id, item.longHelp);
    }
    // Both orientation bits are cleared first, so that exactly one is set afterwards; the flip
    // command in OnMenu relies on that.
    long style = GetWindowStyleFlag() & ~(wxAUI_TB_VERTICAL | wxAUI_TB_HORIZONTAL | wxAUI_TB_TEXT);
    style |= m_vertical ? wxAUI_TB_VERTICAL : wxAUI_TB_HORIZONTAL;
    if (m_showText)
        style |= wxAUI_TB_TEXT;
    SetWindowStyleFlag(style);
    // A rebuild keeps the user's choice of tips, and a toolbar opened later takes it.
    SetToolBarTips(*this, m_controller.GetToolBarTips());
    m_palette->SetDockable(!m_vertical);
}

void ConfigToolBar::SetJobMode(int mode)
{
    // Saved before m_jobMode changes, because GetEntryName depends on it: the other way round, the
    // old mode's layout would overwrite the new mode's entry.
    SaveLayout();
    m_jobMode = mode;
    LoadLayout();
    RebuildTools();
    Realize();
    RelayoutPalette();
    wxPaletteFrame::RefreshClient();
}

int ConfigToolBar::CountVisibleTools() const
{
    int count = 0;
    for (const ConfigToolBarItem& item : m_items)
        count += item.visible && !item.IsSeparator() ? 1 : 0;
    return count;
}

void ConfigToolBar::RelayoutPalette()
{
    wxPalettePanel* panel = m_palette->GetPanel();
    panel->Relayout();
    // In the dock bar the panel is no child of its palette, whose new size would never reach
    // it: it takes the size of its tools itself, or the last tools would go to the overflow.
    if (m_palette->IsInDockBar())
        panel->SetSize(panel->GetStateSize(panel->GetState()));
}

// The caller owns the menu. Tool entries take their id from the position in m_items, so skipped
// items leave gaps: if item 1 has no label, items 0 and 2 get 2000 and 2002.
wxMenu* ConfigToolBar::BuildContextMenu() const
{
    auto* menu = new wxMenu;
    menu->Append(kCloseId, LangText("TOOLBAR/CLOSE"));
    if (!m_palette->IsInDockBar())
        menu->Append(kFlipOrientationId, LangText(m_vertical ? "TOOLBAR/HORIZONTAL" : "TOOLBAR/VERTICAL"));
    menu->AppendCheckItem(kShowTextId, LangText("TOOLBAR/SHOWTEXT"))->Check(m_showText);
    menu->AppendSeparator();
    menu->Append(wxID_ANY, LangText("TOOLBAR/SHOWTOOL"));
    for (size_t i = 0; i < m_items.size(); ++i) {
        const ConfigToolBarItem& item = m_items[i];
        if (item.label.empty())
            continue;
        menu->AppendCheckItem(kFirstToolItemId + static_cast<int>(i), item.label)->Check(item.visible);
    }
    return menu;
}

void ConfigToolBar::OnOverflowClick(wxAuiToolBarEvent&)
{
    // PopupMenu returns only when the menu has closed, so the menu outlives the command it sends
    // to OnMenu.
    std::unique_ptr<wxMenu> menu(BuildContextMenu());
    PopupMenu(menu.get(), ScreenToClient(wxGetMousePosition()));
}

void ConfigToolBar::OnToolDropDown(wxAuiToolBarEvent& event)
{
    event.Skip();
}

void ConfigToolBar::ShowItem(size_t index, bool shown)
{
    // The last tool stays: a toolbar without tools could not be reached again.
    if (!shown && m_items[index].visible && CountVisibleTools() < 2)
        return;
    m_items[index].visible = shown;
    RebuildTools();
    Realize();
    RelayoutPalette();
    wxPaletteFrame::RefreshClient();
}

void ConfigToolBar::OnMenu(wxCommandEvent& event)
{
    const int id = event.GetId();
    // Turns the menu id back into a position: with 12 items, 2000 to 2011 are tool entries and
    // 2003 is item 3.
    if (id >= kFirstToolItemId && id < kFirstToolItemId + static_cast<int>(m_items.size())) {
        ShowItem(static_cast<size_t>(id - kFirstToolItemId), event.IsChecked());
        return;
    }
    switch (id) {
    case kFlipOrientationId:
        // One of the two bits is set, so the exclusive or swaps them; m_vertical is then read back
        // from the style.
        SetWindowStyleFlag(GetWindowStyleFlag() ^ (wxAUI_TB_VERTICAL | wxAUI_TB_HORIZONTAL));
        Realize();
        m_vertical = HasFlag(wxAUI_TB_VERTICAL);
        m_palette->SetDockable(!m_vertical);
        RelayoutPalette();
        return;
    case kShowTextId:
        m_showText = event.IsChecked();
        SetWindowStyleFlag(m_showText ? GetWindowStyleFlag() | wxAUI_TB_TEXT : GetWindowStyleFlag() & ~wxAUI_TB_TEXT);
        Realize();
        RelayoutPalette();
        wxPaletteFrame::RefreshClient();
        return;
    case kCloseId:
        if (m_palette->IsInDockBar()) {
            wxWindow* panel = m_palette->GetPanel();
            // The panel returns to its palette first, so that destroying the palette takes the
            // panel and this toolbar along.
            panel->Reparent(m_palette);
            panel->SetSize(0, 0, panel->GetSize().x, panel->GetSize().y);
            m_palette->SetInDockBar(false);
        }
        // This handler runs inside the toolbar: the palette goes once it has returned.
        m_palette->Destroy();
        return;
    default:
        event.Skip(); // the tools' own commands go on to the main window
        return;
    }
}

void ConfigToolBar::OnUpdateUI(wxUpdateUIEvent& event)
{
    const int id = event.GetId();
    const Impo* impo = m_controller.GetCurrentImpo();
    const bool selection = impo && impo->HasSelection();
    const auto relabel = [&](const char* withSelection, const char* without) {
        const wxString wanted = LangText(selection ? withSelection : without);
        wxAuiToolBarItem* tool = FindTool(id);
        // Update events keep coming while the program idles; without this comparison each one
        // would lay out the toolbar and palette again.
        if (!tool || tool->GetLabel() == wanted)
            return;
        tool->SetLabel(wanted);
        Realize();
        RelayoutPalette();
    };
    switch (id) {
    case kToolFit: {
        bool state = false;
        m_controller.GetOptionState(kToolFit, state);
        event.Check(state);
        break;
    }
    // Without a tool state the three mouse tools show as unchecked.
    case kToolSelect: event.Check(m_toolState && m_toolState->Get() == ToolState::kSelect); break;
    case kToolZoom: event.Check(m_toolState && m_toolState->Get() == ToolState::kZoomIn); break;
    case kToolPan: event.Check(m_toolState && m_toolState->Get() == ToolState::kPan); break;
    case kToolDeleteRow:
    case kToolDeleteColumn:
    case kToolDeletePosition: event.Enable(selection); break;
    case kToolDuplicateRow: relabel("TOOL/DUPLROW", "TOOL/DUPLROWALL"); break;
    case kToolDuplicateColumn: relabel("TOOL/DUPLCOL", "TOOL/DUPLCOLALL"); break;
    case kToolRulers: event.Check(m_controller.AreRulersShown()); break;
    case kToolQuick: event.Check(m_controller.GetJobMode() == JobMode::kQuick); break;
    default: break;
    }
}

void ConfigToolBar::TakeOutOfDockBar()
{
    // Makes the call harmless on every drag event: only the first one of a docked toolbar moves
    // the panel back into its palette.
    if (!m_palette->IsInDockBar())
        return;
    wxWindow* panel = m_palette->GetPanel();
    panel->Reparent(m_palette);
    panel->SetSize(0, 0, panel->GetSize().x, panel->GetSize().y);
    m_palette->SetInDockBar(false);
    m_palette->Show();
}

// The gripper at the start of the toolbar moves its palette.
void ConfigToolBar::OnMouse(wxMouseEvent& event)
{
    event.Skip();
    // Screen coordinates, as the toolbar moves along with the palette and positions inside it
    // would shift during the drag.
    const wxPoint mouse = wxGetMousePosition();
    if (event.LeftDown()) {
        const wxPoint at = event.GetPosition();
        if ((m_vertical ? at.y : at.x) >= kGripperSize)
            return;
        m_dragStart = mouse;
        m_dragging = true;
        CaptureMouse();
        return;
    }
    if (event.Dragging() && m_dragging) {
        TakeOutOfDockBar();
        m_palette->SetUserDragging(true);
        // Moves by the distance since the last event, then starts anew from here: from x 500 to
        // 508 the palette goes 8 to the right.
        m_palette->Move(m_palette->GetPosition() + mouse - m_dragStart);
        m_dragStart = mouse;
        return;
    }
    if (event.LeftUp()) {
        // Only the gripper's capture: the toolkit's own, taken by the press on a tool, must
        // last until its handler has seen the release, or the tool's command never goes out.
        if (m_dragging && HasCapture())
            ReleaseMouse();
        m_dragging = false;
        m_palette->SetTornOff(false);
        wxPaletteFrame::RestoreFloating();
        m_palette->SetUserDragging(false);
    }
}

void SetToolBarTips(wxAuiToolBar& bar, bool on)
{
    const long style = bar.GetWindowStyleFlag();
    bar.SetWindowStyleFlag(on ? style & ~wxAUI_TB_NO_TOOLTIPS : style | wxAUI_TB_NO_TOOLTIPS);
    // The style keeps new tips from appearing; one already set on the window has to be removed
    // separately.
    if (!on)
        bar.UnsetToolTip();
}
