// The main window's three toolbars, each alone in a palette of the top row.
#include <wx/config.h>

#include "app/impocontroller.h"
#include "app/settings.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "mainwindow/configtoolbar.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/mainwindowids.h"
#include "widgets/imagelookup.h"
#include "widgets/paletteframe.h"
#include "widgets/palettepanel.h"

using namespace MainWindowId;

namespace {

// No caption row; docks only in the top row.
constexpr long kToolBarPanelStyle = PaletteNoCaption | PaletteTopBandOnly;
constexpr int kToolBarSizerFlags = 240;

// One row of a toolbar table. The label and tip are keys for LangText and the bitmap is a name for
// LookupBitmap, all resolved when the bar is built. A separator row has null strings, so its kind
// must be checked before they are used.
struct ToolEntry {
    int id; // 0 for a separator
    const char* bitmap;
    const char* label;
    const char* tip;
    wxItemKind kind;
};

const ToolEntry kFileTools[] = {
    {kNew, "IDB_NEWIMPO", "TOOL/NEW", "TOOL/NEWTIP", wxITEM_NORMAL},
    {kOpen, "IDB_OPENIMPO", "TOOL/OPEN", "TOOL/OPENTIP", wxITEM_NORMAL},
    {kOpenAsTemplate, "IDB_OPENTEMP", "TOOL/OPENTEMP", "TOOL/OPENTEMPTIP", wxITEM_NORMAL},
    {kSave, "IDB_SAVEIMPO", "TOOL/SAVE", "TOOL/SAVETIP", wxITEM_NORMAL},
    {kSaveAsTemplate, "IDB_SAVETEMP", "TOOL/SAVETEMP", "TOOL/SAVETEMPTIP", wxITEM_NORMAL},
    {kToolRecentJobs, "IDB_LASTIMPO", "TOOL/LASTIMPO", "TOOL/LASTIMPOTIP", wxITEM_NORMAL},
    {kToolRecentTemplates, "IDB_LASTTEMP", "TOOL/LASTTEMP", "TOOL/LASTTEMPTIP", wxITEM_NORMAL},
};

// Neighbouring radio tools form one group in which a single tool is down. Select, zoom and pan
// therefore have to stay together, and a radio tool placed after the check tool would start a
// group of its own.
const ToolEntry kMainTools[] = {
    {kToolSelect, "IDB_MAIN", "TOOL/SELECT", "TOOL/SELECTTIP", wxITEM_RADIO},
    {kToolZoom, "IDB_LUPA", "TOOL/ZOOM", "TOOL/ZOOMTIP", wxITEM_RADIO},
    {kToolPan, "IDB_POSUN", "TOOL/PAN", "TOOL/PANTIP", wxITEM_RADIO},
    {kToolFit, "IDB_LUPAX", "TOOL/FIT", "TOOL/FITTIP", wxITEM_CHECK},
    {0, nullptr, nullptr, nullptr, wxITEM_SEPARATOR},
    {kToolRulers, "IDB_PRAVITKA", "TOOL/RULERS", "TOOL/RULERSTIP", wxITEM_CHECK},
    {kToolQuick, "IDB_QUICK", "TOOL/QUICK", "TOOL/QUICKTIP", wxITEM_CHECK},
    {0, nullptr, nullptr, nullptr, wxITEM_SEPARATOR},
    {kToolImport, "IDB_IMPORT", "TOOL/IMPORT", "TOOL/IMPORTTIP", wxITEM_NORMAL},
    {kToolExport, "IDB_EXPORT", "TOOL/EXPORT", "TOOL/EXPORTTIP", wxITEM_NORMAL},
};

// All of these are plain commands that keep no pressed state.
const ToolEntry kToolsTools[] = {
    {kToolDeleteRow, "IDB_DELEROW", "TOOL/DELEROW", "TOOL/DELEROWTIP", wxITEM_NORMAL},
    {kToolDeleteColumn, "IDB_DELECOL", "TOOL/DELECOL", "TOOL/DELECOLTIP", wxITEM_NORMAL},
    {kToolDuplicateRow, "IDB_DUPLROW", "TOOL/DUPLROW", "TOOL/DUPLROWTIP", wxITEM_NORMAL},
    {kToolDuplicateColumn, "IDB_DUPLCOL", "TOOL/DUPLCOL", "TOOL/DUPLCOLTIP", wxITEM_NORMAL},
    {kToolDeletePosition, "IDB_DELEPOZ", "TOOL/DELETE", "TOOL/DELETETIP", wxITEM_NORMAL},
    {kToolRotate, "IDB_ROT", "TOOL/ROT", "TOOL/ROTTIP", wxITEM_NORMAL},
};

// Builds a palette, puts a toolbar on its panel and fills it from the table, whose length the
// template deduces, separators included. The bar needs the panel as its parent, so the palette
// comes first. The caller gets the bar, not the palette; both belong to their parent windows and
// must not be deleted by the caller.
template <std::size_t N>
ConfigToolBar* CreateToolBarPalette(wxWindow* parent, wxImpoController& controller, ToolState* toolState,
                                    int paletteId, const char* name, int toolBarId, const ToolEntry (&tools)[N])
{
    auto* palette = new wxPaletteFrame(parent, paletteId, "toolbar", name, wxString(), 0, DockTopBand, &controller,
                                       kToolBarPanelStyle, false, 0, false, 1);
    auto* bar = new ConfigToolBar(palette->GetPanel(), toolBarId, controller, palette, toolState);
    for (const ToolEntry& tool : tools) {
        if (tool.kind == wxITEM_SEPARATOR) {
            bar->AddSeparator();
            continue;
        }
        bar->AddTool(tool.id, LangText(tool.label), LookupBitmap(tool.bitmap), LangText(tool.tip), tool.kind);
    }
    // Runs after the last tool is added, since it can only deal with tools that are already on the
    // bar.
    bar->InitItems();
    palette->AddControl(bar, 0, true, false, JobMode::kEveryModeMask, kToolBarSizerFlags, 0);
    // The palette is completed only once its one control is in place.
    palette->CompleteConstruction();
    return bar;
}

} // namespace

// Two ids are in play: one for the surrounding palette and one for the bar inside. OnModeChanged
// and ApplyToolBarTips search for the bar's id.
ConfigToolBar* MainFrame::CreateFileToolBar()
{
    return CreateToolBarPalette(this, *m_controller, m_toolState.get(), kFilePalette, "tbfile", kFileToolBar, kFileTools);
}

// The name tbmain is also the entry that CreateFirstToolBars looks up under /Tools, so the two
// strings have to be changed together.
ConfigToolBar* MainFrame::CreateMainToolBar()
{
    return CreateToolBarPalette(this, *m_controller, m_toolState.get(), kMainPalette, "tbmain", kMainToolBar, kMainTools);
}

// Unlike the other two bars, this one is not handed the new job mode in OnModeChanged.
ConfigToolBar* MainFrame::CreateToolsToolBar()
{
    return CreateToolBarPalette(this, *m_controller, m_toolState.get(), kToolsPalette, "tbtools", kToolsToolBar, kToolsTools);
}

// A first start shows the main toolbar and the quick layouts; the layout palette is always there.
void MainFrame::CreateFirstToolBars()
{
    const std::unique_ptr<wxConfigBase> settings = OpenSettings();
    // Only the presence of the entry counts, not its value: once anything is stored for the main
    // toolbar, it is not created here.
    if (!settings->HasEntry("/Tools/tbmain"))
        CreateMainToolBar();
    CreateLayoutPalette();
    // A stored panels group, even one without a quick palette in it, means this is not a first
    // start, and the quick palette is then not opened here.
    if (!settings->HasGroup("/panels"))
        CreateQuickPalette();
}

// Each of the three toolbars that is open; one opened later takes the choice when it is built.
void MainFrame::ApplyToolBarTips(bool on)
{
    // A bar that is not open gives a null pointer, which the cast passes through, so it is
    // skipped.
    for (const int id : {kToolsToolBar, kMainToolBar, kFileToolBar}) {
        if (auto* bar = dynamic_cast<wxAuiToolBar*>(wxWindow::FindWindowById(id)))
            SetToolBarTips(*bar, on);
    }
}
