#include "widgets/paletteframe.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/textentry.h>
#include <wx/wupdlock.h>

#include <gtk/gtk.h>

#include "widgets/imagepanel.h"
#include "widgets/modalending.h"
#include "widgets/palettecontroller.h"
#include "widgets/paletteglobals.h"
#include "widgets/paletteids.h"
#include "widgets/palettepanel.h"
#include "widgets/textfieldkeys.h"
#include "widgets/windowstack.h"
#include "widgets/xradiobutton.h"

namespace {

// The frame has no system caption: the panel draws it and the raised edge.
constexpr long kPaletteFrameStyle = wxBORDER_NONE | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR;

wxSize Decorated(const wxSize& client, const wxSize& decoration)
{
    return wxSize(client.x == -1 ? -1 : client.x + decoration.x, client.y == -1 ? -1 : client.y + decoration.y);
}

bool IsLayoutRadioParent(const wxWindow* child, const std::vector<int>& ids)
{
    if (!child || child->GetId() != wxImagePanel::kRadioButtonId || !child->GetParent())
        return false;
    const int parentId = child->GetParent()->GetId();
    return std::find(ids.begin(), ids.end(), parentId) != ids.end();
}

// As a click-to-focus window manager would: the display sends the keys to the window, which
// gives them to its focused control.
void GiveKeyboard(wxTopLevelWindow& window)
{
    if (!HasKeyboard(window))
        window.Raise();
}

// The window that had the keyboard when a box opened gets it back when the box has gone; one
// that went meanwhile leaves it to the canvas. Nothing while another box has it.
void GiveKeyboardBack(wxWindow* before)
{
    if (Palettes().layoutSaved)
        return;
    if (!before || before->IsBeingDeleted() || !before->IsShownOnScreen()) {
        wxPaletteFrame::GiveFocusToCanvas();
        return;
    }
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(before));
    const wxDialog* modal = InnermostModal();
    if (!top || top->IsBeingDeleted() || (modal && modal != top))
        return;
    GiveKeyboard(*top);
    if (wxWindow::FindFocus() != before)
        before->SetFocus();
}

// Without a window manager nothing gives a window the keyboard when it is clicked: the keys
// keep going to the window that had them. The toolkit does it for its own drawn controls but
// not for a native field, so every press in a palette, and every press in a field of the main
// window, gives that window the keyboard.
class ClickFocusFilter : public wxEventFilter {
public:
    ClickFocusFilter() { wxEvtHandler::AddFilter(this); }
    ~ClickFocusFilter() override { wxEvtHandler::RemoveFilter(this); }
    ClickFocusFilter(const ClickFocusFilter&) = delete;
    ClickFocusFilter& operator=(const ClickFocusFilter&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_SHOW)
            OnBoxShown(static_cast<wxShowEvent&>(event));
        else if (type == wxEVT_MENU_OPEN)
            OnMenuOpen();
        else if (type == wxEVT_MENU_CLOSE)
            OnMenuClose();
        else if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK || type == wxEVT_RIGHT_DOWN)
            OnPress(event);
        return Event_Skip;
    }

private:
    static void OnPress(wxEvent& event)
    {
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
        if (auto* frame = dynamic_cast<wxPaletteFrame*>(top))
            frame->TakeKeyboard(window);
        else if (top && top == Palettes().mainFrame && dynamic_cast<wxTextEntry*>(window))
            GiveKeyboard(*Palettes().mainFrame);
        if (window)
            FocusPressedField(*window);
    }

    // A press on a field's frame or padding, inside the box the user sees, reaches the field
    // only through the toolkit's own translation: the native field takes no keyboard from it,
    // and the keys went on to the control that had them.
    static void FocusPressedField(wxWindow& window)
    {
        if (!dynamic_cast<wxTextEntry*>(&window) || !window.CanAcceptFocus() || wxWindow::FindFocus() == &window)
            return;
        if (PressMissesNativeControl(window))
            window.SetFocus();
    }

    // Without a window manager a box that goes hands the keyboard to the display, which sends
    // the keys to whatever lies under the pointer.
    void OnBoxShown(const wxShowEvent& event)
    {
        auto* box = dynamic_cast<wxDialog*>(event.GetEventObject());
        if (!box)
            return;
        m_boxes.erase(std::remove_if(m_boxes.begin(), m_boxes.end(), [](const Box& entry) { return !entry.box; }),
                      m_boxes.end());
        if (event.IsShown()) {
            // A box chosen from a menu returns the keys to where they were before the menu.
            wxWindow* focus = m_beforeMenu ? m_beforeMenu.get() : wxWindow::FindFocus();
            m_beforeMenu = nullptr;
            if (focus && wxGetTopLevelParent(focus) != box)
                m_boxes.push_back({box, focus});
            return;
        }
        const auto entry = std::find_if(m_boxes.begin(), m_boxes.end(), [box](const Box& e) { return e.box == box; });
        if (entry == m_boxes.end())
            return;
        wxWeakRef<wxWindow> before = entry->before;
        m_boxes.erase(entry);
        // Once the toolkit has done with the box.
        wxTheApp->CallAfter([before] { GiveKeyboardBack(before.get()); });
    }

    // A menu takes the keyboard from the field or canvas that had it, and the box of its item
    // opens once it has closed.
    void OnMenuOpen()
    {
        if (++m_openMenus == 1)
            m_beforeMenu = wxWindow::FindFocus();
    }
    void OnMenuClose()
    {
        m_openMenus = std::max(m_openMenus - 1, 0);
        // The chosen item's box, if any, opens before the queued call runs.
        if (m_openMenus == 0)
            wxTheApp->CallAfter([this] {
                if (m_openMenus == 0)
                    m_beforeMenu = nullptr;
            });
    }

    struct Box {
        wxWeakRef<wxWindow> box;
        wxWeakRef<wxWindow> before;
    };
    std::vector<Box> m_boxes;
    wxWeakRef<wxWindow> m_beforeMenu;
    int m_openMenus = 0;
};

std::unique_ptr<ClickFocusFilter> g_clickFocus;
int g_frameCount = 0;

// The handlers of the main window's configure signal, which the toolkit emits whenever the
// display restacks, moves or resizes it, whoever asked, and of its map signal; kept to be
// disconnected with the main window.
gulong g_restackHandler = 0;
gulong g_mapHandler = 0;
wxWeakRef<wxFrame> g_watchedMain;

// The main window's place and size by its last configure event. The event says nothing of
// the stack: one that keeps them restacked the window, one that changes them moved or
// resized it, which leaves the stack as it was.
GdkRectangle g_mainGeometry{};
bool g_mainGeometryKnown = false;
// The main window was restacked and its palettes are not yet back above it.
bool g_mainRestacked = false;

void KeepPalettesAboveLater()
{
    g_mainRestacked = true;
    // After the toolkit has done with the raise or the showing that caused it.
    wxTheApp->CallAfter([] { wxPaletteFrame::KeepAboveMainWindow(); });
}

gboolean OnMainRestacked(GtkWidget*, GdkEvent* event, gpointer)
{
    const GdkRectangle geometry{event->configure.x, event->configure.y, event->configure.width,
                                event->configure.height};
    const bool moved = g_mainGeometryKnown && !gdk_rectangle_equal(&geometry, &g_mainGeometry);
    g_mainGeometry = geometry;
    g_mainGeometryKnown = true;
    if (!moved)
        KeepPalettesAboveLater();
    return FALSE;
}

// A window the display maps lies on top, and no configure event says so: the palettes shown
// before the main window (those the last run left open, at start) lay beneath it.
gboolean OnMainMapped(GtkWidget*, GdkEvent*, gpointer)
{
    KeepPalettesAboveLater();
    return FALSE;
}

void WatchMainWindow(wxFrame* main)
{
    if (g_watchedMain.get() == main)
        return;
    // A main window already gone took its handlers with it.
    for (gulong* handler : {&g_restackHandler, &g_mapHandler}) {
        if (g_watchedMain && *handler)
            g_signal_handler_disconnect(g_watchedMain->GetHandle(), *handler);
        *handler = 0;
    }
    g_mainGeometryKnown = false;
    g_watchedMain = main;
    if (!main || !main->GetHandle())
        return;
    g_restackHandler = g_signal_connect(main->GetHandle(), "configure-event", G_CALLBACK(OnMainRestacked), nullptr);
    g_mapHandler = g_signal_connect(main->GetHandle(), "map-event", G_CALLBACK(OnMainMapped), nullptr);
}

} // namespace

PaletteGlobals& Palettes()
{
    static PaletteGlobals globals;
    return globals;
}

wxPaletteFrame::wxPaletteFrame(wxWindow* parent, wxWindowID id, const wxString& caption, const wxString& title,
                               const wxString& checkLabel, int checkId, int dockType, PaletteController* controller,
                               long panelStyle, bool groupWindow, long frameStyle, bool contentResizable, int columns)
    : wxFrame(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, frameStyle | kPaletteFrameStyle, "frame"),
      m_caption(caption), m_dockType(dockType), m_topBandOnly((panelStyle & PaletteTopBandOnly) != 0),
      m_groupWindow(groupWindow), m_windowId(GetId()), m_title(title)
{
    PaletteGlobals& globals = Palettes();
    globals.controller = controller;
    if (g_frameCount++ == 0)
        g_clickFocus = std::make_unique<ClickFocusFilter>();
    m_panel = new wxPalettePanel(this, wxID_ANY, caption, checkLabel, checkId, panelStyle, contentResizable,
                                 controller ? controller->GetJobMode() : 4, columns);
    // The frame is not shown yet, so the screen cannot be asked: the panel's place in the
    // frame is its client place.
    m_decorOffset = m_panel->GetPosition() + GetClientAreaOrigin();
    Register(dockType);
    if (controller) {
        const wxAcceleratorTable table = controller->GetPaletteAccelerators();
        if (table.IsOk())
            SetAcceleratorTable(table);
        KeepTextKeysInFields(*this);
    }
    Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
        wxFrame* main = Palettes().mainFrame;
        if (!main || !OpenMenuOfKey(*main, event))
            event.Skip();
    });

    Bind(wxEVT_ERASE_BACKGROUND, &wxPaletteFrame::OnEraseBackground, this);
    Bind(wxEVT_SIZE, &wxPaletteFrame::OnFrameSize, this);
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown())
            KeepOnDisplayLater();
    });
    Bind(wxEVT_ACTIVATE, &wxPaletteFrame::OnActivateFrame, this);
    Bind(wxEVT_CLOSE_WINDOW, &wxPaletteFrame::OnCloseFrame, this);
    Bind(wxEVT_UPDATE_UI, &wxPaletteFrame::OnUpdateUI, this);
    Bind(wxEVT_MENU, &wxPaletteFrame::OnCloseMainWindow, this, PaletteId::kCloseMainWindow);
    Bind(wxEVT_MENU, &wxPaletteFrame::OnFocusCanvas, this, PaletteId::kFocusCanvas);
    Bind(wxEVT_CHILD_FOCUS, &wxPaletteFrame::OnChildFocus, this);
    globals.constructionPending = false;
}

wxPaletteFrame::~wxPaletteFrame()
{
    PaletteGlobals& globals = Palettes();
    if (!globals.layoutSaved && !m_groupWindow && globals.controller)
        globals.controller->SetWindowPlacement(GetTitle(), GetScreenRect(), m_dockType, m_panel->GetState(),
                                               m_userValue);
    // Whether the keyboard was here: the canvas takes it over once the frame has gone.
    const wxWindow* focus = wxWindow::FindFocus();
    const bool hadFocus = focus && wxGetTopLevelParent(const_cast<wxWindow*>(focus)) == this;
    Unregister();
    RelayoutAll(-1, DockFloating, true, false);
    if (!globals.layoutSaved && hadFocus)
        GiveFocusToCanvas();
    // A panel in the dock bar belongs to the main window's top band: it goes with its frame.
    if (m_panel->GetParent() != this)
        delete m_panel;
    if (--g_frameCount == 0)
        g_clickFocus.reset();
}

// ---- Virtual operations ----

void wxPaletteFrame::AddSizer(wxSizer* sizer, int border, bool shownMinimised, bool expandedOnly, int modeMask,
                              int flags, int column)
{
    m_panel->AddSizer(sizer, border, shownMinimised, expandedOnly, modeMask, flags, column);
}

void wxPaletteFrame::AddControl(wxWindow* window, int border, bool shownMinimised, bool expandedOnly, int modeMask,
                                int flags, int column)
{
    m_panel->AddControl(window, border, shownMinimised, expandedOnly, modeMask, flags, column);
}

void wxPaletteFrame::CompleteConstruction()
{
    SetConstructionPending(true);
    m_panel->MeasureStates();
    m_constructedSize = m_defaultSize;
    RestorePlacement();
    m_settingSize = false;
}

void wxPaletteFrame::ApplyDefaultSize()
{
    SetDefaultSize(m_defaultSize.x, m_defaultSize.y);
}

void wxPaletteFrame::SetDefaultSizeFrom(const wxSize& size)
{
    if (size.x != -1)
        m_defaultSize.x = size.x;
    if (size.y != -1)
        m_defaultSize.y = size.y;
    wxSize fitted;
    ComputeFittedSize(fitted);
    SettingSize guard(*this);
    SetSize(fitted);
}

void wxPaletteFrame::SetDefaultSize(int width, int height)
{
    if (width != -1)
        m_defaultSize.x = width;
    if (height != -1)
        m_defaultSize.y = height;
    wxSize fitted;
    ComputeFittedSize(fitted);
    if (fitted == GetSize())
        return;
    SettingSize guard(*this);
    SetSize(fitted);
}

void wxPaletteFrame::SetDefaultRect(const wxRect& rect)
{
    if (rect.width != -1)
        m_defaultSize.x = rect.width;
    if (rect.height != -1)
        m_defaultSize.y = rect.height;
    bool changed = false;
    const wxSize size = FitSizeAt(rect.GetPosition(), changed);
    SettingSize guard(*this);
    SetSize(rect.x, rect.y, size.x, size.y);
}

void wxPaletteFrame::SetContentSizeFrom(const wxSize& size)
{
    {
        SettingSize guard(*this);
        SetClientSize(size);
    }
    m_defaultSize = GetSize();
    wxSize fitted;
    if (ComputeFittedSize(fitted)) {
        SettingSize guard(*this);
        SetSize(fitted);
    }
    if (!Palettes().constructionPending)
        RelayoutAll(-1, DockFloating, false, false);
}

void wxPaletteFrame::SetContentSize(int width, int height)
{
    SetContentSizeFrom(wxSize(width, height));
}

void wxPaletteFrame::SetClientSizeLimits(const wxSize& clientSize)
{
    wxPaletteFrame::SetMinClientSize(clientSize);
    SetMaxSize(GetMinSize());
}

void wxPaletteFrame::FitToClient(int width, int height)
{
    SettingSize guard(*this);
    wxWindowUpdateLocker frozen(this);
    const wxSize wanted = wxSize(width, height) + (GetSize() - GetClientSize());
    if (wanted != m_defaultSize)
        Palettes().sizeChanged = true;
    m_defaultSize = wanted;
    if (m_panel->IsMinimised() || !m_groupWindow)
        return;
    m_lastSize = m_defaultSize;
    if (m_dockType == DockCanvasBand)
        m_canvasBandSize = m_defaultSize;
    else if (m_dockType == DockLeftColumn)
        m_leftColumnSize = m_defaultSize;
}

bool wxPaletteFrame::GetLayoutValue(int& value) const
{
    value = 0;
    return m_groupWindow;
}

void wxPaletteFrame::OnMenuButton(int, int) {}

void wxPaletteFrame::RefreshContent()
{
    Refresh(true);
}

wxSize wxPaletteFrame::GetSizeOrDefault(bool current) const
{
    return current ? GetSize() : m_defaultSize;
}

void wxPaletteFrame::UpdateDecorHeight()
{
    m_layoutHeight = GetSize().y - GetClientSize().y + m_panel->GetSize().y;
}

wxSize wxPaletteFrame::GetDockedSize(int) const
{
    return wxSize(m_dockedWidth, m_defaultSize.y);
}

wxSize wxPaletteFrame::GetDockedClientSize() const
{
    return GetDockedSize(m_dockType) + GetClientSize() - GetSize();
}

void wxPaletteFrame::SetJobMode(int mode)
{
    m_panel->SetMode(mode);
}

void wxPaletteFrame::OnFrameSize(wxSizeEvent& event)
{
    const bool ownPanel = m_panel && m_panel->GetParent() == this;
    if (ownPanel)
        m_panel->SetSizeAroundContent(GetClientSize());
    KeepOnDisplayLater();
    // The toolkit's own layout would squeeze the panel into the client area again.
    if (!ownPanel)
        event.Skip();
}

// A floating frame grows to the right and down as its content grows (an expansion, a group
// shown), and may open at a place chosen for a smaller size: once its size has settled, it is
// moved back wholly onto its display.
void wxPaletteFrame::KeepOnDisplayLater()
{
    if (m_dockType == DockFloating && IsShown())
        CallAfter([this] { KeepFloatingOnDisplay(); });
}

void wxPaletteFrame::OnActivateFrame(wxActivateEvent& event)
{
    event.Skip();
    if (Palettes().layoutSaved)
        return;
    m_panel->SetFrameActive(event.GetActive());
    m_panel->RefreshCaption();
    if (!event.GetActive())
        return;
    wxWindow* last = m_lastFocused;
    const PaletteWindowIds& ids = Palettes().windowIds;
    if (m_windowId == PaletteId::kLayoutPalette) {
        if (!last || IsLayoutRadioParent(last, ids.sideButtons))
            m_lastFocused = FindCheckedLayoutButton(true);
        else if (IsLayoutRadioParent(last, ids.kindButtons))
            m_lastFocused = FindCheckedLayoutButton(false);
    } else if (m_windowId == PaletteId::kInfoPalette || m_windowId == PaletteId::kSheetSizePalette) {
        if (dynamic_cast<wxXRadioButton*>(last))
            m_lastFocused = nullptr;
    }
    if (m_lastFocused)
        m_lastFocused->SetFocus();
}

void wxPaletteFrame::OnChildFocus(wxChildFocusEvent& event)
{
    m_lastFocused = event.GetWindow();
    event.Skip();
}

void wxPaletteFrame::SetMinSize(const wxSize& size)
{
    m_requestedMinWidth = size.x;
    wxSize minimum = size;
    if (minimum.x != -1 && minimum.x < m_columnMinWidth)
        minimum.x = m_columnMinWidth;
    wxSize maximum = GetMaxSize();
    if (maximum.x != -1 && minimum.x != -1 && maximum.x < minimum.x)
        maximum.x = minimum.x;
    if (maximum.y != -1 && minimum.y != -1 && maximum.y < minimum.y)
        maximum.y = minimum.y;
    SetMaxSize(maximum);
    wxFrame::SetMinSize(minimum);
}

void wxPaletteFrame::SetMinClientSize(const wxSize& size)
{
    wxFrame::SetMinSize(wxDefaultSize);
    SetMaxSize(wxDefaultSize);
    wxSize outer = Decorated(size, GetSize() - GetClientSize());
    if (outer.x != -1)
        outer.x = std::max(outer.x, m_columnMinWidth);
    wxFrame::SetMinSize(outer);
}

// ---- Registration ----

void wxPaletteFrame::Register(int dockType)
{
    auto& lists = Palettes().lists;
    switch (dockType) {
    case DockCanvasBand:
        if (PrefersFirstPlace())
            lists[0].insert(lists[0].begin(), this);
        else
            lists[0].push_back(this);
        break;
    case DockLeftColumn:
    case DockWideBand:
    case DockFloating:
        lists[dockType].push_back(this);
        break;
    case DockTopBand:
        lists[m_dockable ? DockTopBand : DockFloating].push_back(this);
        break;
    default:
        break;
    }
}

void wxPaletteFrame::Unregister()
{
    for (auto& list : Palettes().lists)
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void wxPaletteFrame::ShowAll()
{
    for (int type : kAllListsOrder)
        for (wxPaletteFrame* frame : Palettes().lists[type])
            if (!frame->m_inDockBar && !frame->m_scrolledOut)
                frame->Show();
}

void wxPaletteFrame::RaiseAll()
{
    // The floating frames last: they lie over the docked ones.
    for (int type : {DockCanvasBand, DockLeftColumn, DockWideBand, DockTopBand, DockFloating}) {
        for (wxPaletteFrame* frame : Palettes().lists[type]) {
            if (frame->IsShown() && !frame->IsBeingDeleted())
                RaiseWithoutFocus(*frame);
        }
    }
}

// Without a window manager the window raised last lies on top, and anything may raise the main
// window: the toolkit does whenever it gives it the keyboard. Its palettes, then the boxes
// open over it, go back above it, the innermost box on top with the keyboard.
void wxPaletteFrame::KeepAboveMainWindow()
{
    wxFrame* main = Palettes().mainFrame;
    if (!main || main->IsBeingDeleted() || !main->IsShown() || Palettes().layoutSaved)
        return;
    g_mainRestacked = false;
    RaiseAll();
    RaiseShownDialogs();
}

bool wxPaletteFrame::Show(bool show)
{
    // Before the main window, a palette would stand alone on the display: ShowAll shows it
    // once the main window is shown.
    const wxFrame* main = Palettes().mainFrame;
    if (show && main && !main->IsShown())
        return false;
    const bool changed = wxFrame::Show(show);
    if (show && changed)
        RaiseShownDialogs();
    return changed;
}

void wxPaletteFrame::KeepAboveMainWindowIfRestacked()
{
    if (g_mainRestacked)
        KeepAboveMainWindow();
}

void wxPaletteFrame::TakeKeyboard(wxWindow* clicked)
{
    if (IsBeingDeleted() || !IsShown() || Palettes().layoutSaved)
        return;
    // The clicked field is the one the activation gives the focus back to.
    if (clicked && clicked != this && clicked->AcceptsFocus())
        m_lastFocused = clicked;
    GiveKeyboard(*this);
}

// Without a window manager nothing gives the keyboard back to the main window when the
// window that had it goes; raising the main window does.
void wxPaletteFrame::GiveFocusToCanvas()
{
    wxWindow* canvas = wxWindow::FindWindowById(PaletteId::kCanvas);
    if (!canvas || canvas->IsBeingDeleted())
        return;
    auto* main = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(canvas));
    if (!main || main->IsBeingDeleted() || !main->IsShown())
        return;
    GiveKeyboard(*main);
    canvas->SetFocus();
}

void wxPaletteFrame::HideAll()
{
    for (int type : kAllListsOrder)
        for (wxPaletteFrame* frame : Palettes().lists[type])
            frame->Hide();
}

void wxPaletteFrame::SetJobModeAll(int mode)
{
    for (int type : kAllListsOrder) {
        // A mode change may relayout, which reorders nothing but may run handlers: walk a copy.
        const std::vector<wxPaletteFrame*> frames = Palettes().lists[type];
        for (wxPaletteFrame* frame : frames)
            frame->SetJobMode(mode);
    }
}

void wxPaletteFrame::RefreshAll()
{
    for (int type : {1, 0, 3, 2})
        for (wxPaletteFrame* frame : Palettes().lists[type])
            frame->RefreshContent();
    const int navigationBar = Palettes().windowIds.navigationBar;
    if (wxWindow* navigation = navigationBar == wxID_NONE ? nullptr : wxWindow::FindWindowById(navigationBar))
        navigation->Refresh();
}

void wxPaletteFrame::RefreshJobPalettes()
{
    for (int type : {1, 0, 3, 2})
        for (wxPaletteFrame* frame : Palettes().lists[type])
            if (frame->IsGroupWindow())
                frame->RefreshContent();
}

wxImagePanel* wxPaletteFrame::FindCheckedLayoutButton(bool sides)
{
    const PaletteWindowIds& ids = Palettes().windowIds;
    wxWindow* palette = wxWindow::FindWindowById(PaletteId::kLayoutPalette);
    for (int id : sides ? ids.sideButtons : ids.kindButtons) {
        auto* button = dynamic_cast<wxImagePanel*>(wxWindow::FindWindowById(id, palette));
        if (button && button->IsChecked())
            return button;
    }
    return nullptr;
}

const std::vector<wxPaletteFrame*>& wxPaletteFrame::GetDockList(int dockType)
{
    return Palettes().lists.at(static_cast<size_t>(dockType));
}

PaletteController* wxPaletteFrame::GetController()
{
    return Palettes().controller;
}

void wxPaletteFrame::SetController(PaletteController* controller)
{
    Palettes().controller = controller;
}

void wxPaletteFrame::SetGlobals(wxPanel* leftColumnPanel, wxPanel* canvasBandPanel, wxDockMiniFrame* placeholder,
                                wxFrame* mainFrame, wxPanel* wideBandPanel, wxPanel* topBandPanel,
                                PanelAnimationTimer* timer)
{
    PaletteGlobals& globals = Palettes();
    globals.leftColumnPanel = leftColumnPanel;
    globals.canvasBandPanel = canvasBandPanel;
    globals.placeholder = placeholder;
    globals.mainFrame = mainFrame;
    globals.wideBandPanel = wideBandPanel;
    globals.topBandPanel = topBandPanel;
    globals.timer = timer;
    globals.layoutSaved = false;
    WatchMainWindow(mainFrame);
    // A new main window bounds its left column anew, and its column starts unpaged.
    ResetLeftColumn();
}

void wxPaletteFrame::SetWindowIds(const PaletteWindowIds& ids)
{
    Palettes().windowIds = ids;
}

void wxPaletteFrame::SetSuspendLayout(bool suspend)
{
    Palettes().layoutSuspended = suspend;
}

void wxPaletteFrame::SetNoAnimation(bool noAnimation)
{
    Palettes().noAnimation = noAnimation;
}

bool wxPaletteFrame::IsLayoutSaved()
{
    return Palettes().layoutSaved;
}

bool wxPaletteFrame::IsConstructionPending()
{
    return Palettes().constructionPending;
}

void wxPaletteFrame::SetConstructionPending(bool pending)
{
    Palettes().constructionPending = pending;
}

// ---- Forwarders ----

void wxPaletteFrame::AddPage()
{
    m_panel->AddPage();
}

void wxPaletteFrame::SelectPage(int index)
{
    m_panel->SelectPage(index);
}

int wxPaletteFrame::GetCurrentPage() const
{
    return m_panel->GetCurrentPage();
}

int wxPaletteFrame::GetState() const
{
    return m_panel->GetState();
}

void wxPaletteFrame::SetCheckToolTip(const wxString& text)
{
    m_panel->SetCheckToolTip(text);
}

wxRect wxPaletteFrame::GetScreenRect() const
{
    return wxRect(GetScreenPosition(), GetSize());
}

// ---- Events ----

void wxPaletteFrame::OnEraseBackground(wxEraseEvent&) {}

void wxPaletteFrame::OnCloseFrame(wxCloseEvent& event)
{
    if (!m_panel->QueryClose()) {
        if (event.CanVeto())
            event.Veto();
        return;
    }
    if (m_topBandOnly && m_inDockBar) {
        m_panel->Reparent(this);
        m_inDockBar = false;
    }
    event.Skip();
}

void wxPaletteFrame::OnUpdateUI(wxUpdateUIEvent& event)
{
    // The pointer's state is a round trip to the display, and the toolkit sends this event
    // to every palette in each idle round: it is asked only while there is a mark to clear.
    if (m_tornOff && event.GetId() == m_windowId && !wxGetMouseState().LeftIsDown())
        m_tornOff = false;
    event.Skip();
}

// Handled here alone: passed on, the command would reach the main window as its own Alt+F4
// and close it a second time, asking again while the first close has already destroyed it.
void wxPaletteFrame::OnCloseMainWindow(wxCommandEvent&)
{
    if (wxWindow* main = GetParent())
        main->Close(false);
}

void wxPaletteFrame::OnFocusCanvas(wxCommandEvent&)
{
    if (wxWindow* canvas = wxWindow::FindWindowById(PaletteId::kCanvas))
        canvas->SetFocus();
}

void wxPaletteFrame::ShowPlaced()
{
    PaletteController* controller = Palettes().controller;
    if (controller && controller->IsInitialLayout())
        return;
    if (!(m_topBandOnly && m_inDockBar) && !m_scrolledOut)
        Show();
}
