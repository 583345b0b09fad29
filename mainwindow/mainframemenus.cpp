// The main window's menu bar, its update rules, the title and the import items.
#include <wx/menu.h>

#include "app/impocontroller.h"
#include "app/settings.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "host/deferredcommands.h"
#include "host/hostbridge.h"
#include "host/hostevents.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/mainwindowids.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"

using namespace MainWindowId;

namespace {

// A row with this id becomes a separator, so no real command in these tables may have the id 0.
constexpr int kSeparator = 0;
// An item without help text; a null help key means the item's key followed by "TIP".
constexpr char kNoHelp[] = "";

// One row of a menu table. AppendEntry turns it into an item, or into a separator when the id is
// kSeparator; the texts of a separator row are null and must not be read.
struct MenuEntry {
    int id;
    const char* key;
    // Added to the translated text as it stands: a tab and the shortcut, or an empty string. It
    // may not be null in a row that makes an item.
    const char* suffix;
    wxItemKind kind;
    // The row is left out in quick mode. Separators carry the flag too, so that dropping a block
    // of items does not leave two separators together.
    bool normalOnly;
    const char* helpKey;
};

constexpr wxItemKind kPlain = wxITEM_NORMAL;
constexpr wxItemKind kCheck = wxITEM_CHECK;
constexpr wxItemKind kRadio = wxITEM_RADIO;

// In quick mode this leaves undo, redo, a separator, reset, a separator and the two settings
// items. Undo and redo name their help keys because their text keys lie outside MNU/EDIT. Several
// labels here are only starting values that the update handlers replace.
const MenuEntry kEditMenu[] = {
    {kUndo, "UNDO", "\tCtrl+Z", kPlain, false, "MNU/EDIT/UNDOTIP"},
    {kRedo, "REDO", "\tCtrl+Shift+Z", kPlain, false, "MNU/EDIT/REDOTIP"},
    {kSeparator, nullptr, nullptr, kPlain, false, nullptr},
    {kSelectAll, "MNU/EDIT/SELECTALL", "\tCtrl+A", kPlain, true, nullptr},
    {kDeselect, "MNU/EDIT/DESELECT", "\tCtrl+D", kPlain, true, nullptr},
    {kSeparator, nullptr, nullptr, kPlain, true, nullptr},
    {kDeleteSelected, "MNU/EDIT/DELETE", "", kPlain, true, nullptr},
    {kRotateRight, "MNU/EDIT/ROTRIGHT", "", kPlain, true, nullptr},
    {kRotateLeft, "MNU/EDIT/ROTLEFT", "", kPlain, true, nullptr},
    {kReset, "MNU/EDIT/RESET", "", kPlain, false, nullptr},
    {kSeparator, nullptr, nullptr, kPlain, false, nullptr},
    {kDuplicateRowMenu, "MNU/EDIT/DUPLSELROW", "", kPlain, true, nullptr},
    {kDuplicateColumnMenu, "MNU/EDIT/DUPLSELCOL", "", kPlain, true, nullptr},
    {kDeleteRowMenu, "MNU/EDIT/DELESELROW", "", kPlain, true, nullptr},
    {kDeleteColumnMenu, "MNU/EDIT/DELESELCOL", "", kPlain, true, nullptr},
    {kSeparator, nullptr, nullptr, kPlain, true, nullptr},
    {kSettings, "MNU/EDIT/SETTING", "", kPlain, false, nullptr},
    {kImpoSettings, "MNU/EDIT/SETTINGIMPO", "", kPlain, false, nullptr},
};

// Neighbouring radio items form one group, and a separator ends it. The separator after kTwoSided
// keeps the choice of sides apart from the choice of layout; without it, picking a layout would
// clear the side. Quick mode keeps the first eight rows.
const MenuEntry kImpoMenu[] = {
    {kQuickMode, "MNU/IMPO/AUTO", "", kCheck, false, nullptr},
    {kSeparator, nullptr, nullptr, kPlain, false, nullptr},
    {kOneSided, "MNU/IMPO/ONE", "", kRadio, false, nullptr},
    {kTwoSided, "MNU/IMPO/TWO", "", kRadio, false, nullptr},
    {kSeparator, nullptr, nullptr, kPlain, false, nullptr},
    {kNup, "MNU/IMPO/NUP", "", kRadio, false, nullptr},
    {kCutStack, "MNU/IMPO/CUTSTACK", "", kRadio, false, nullptr},
    {kBooklet, "MNU/IMPO/BOOKLET", "", kRadio, false, nullptr},
    {kSeparator, nullptr, nullptr, kPlain, true, nullptr},
    {kAutoSize, "MNU/IMPO/AUTOSIZE", "", kCheck, true, nullptr},
    {kAutoFill, "MNU/IMPO/AUTOFILL", "", kCheck, true, nullptr},
    {kLock, "MNU/IMPO/LOCK", "", kCheck, true, nullptr},
    {kAutoMore, "MNU/IMPO/AUTOMORE", "", kCheck, true, nullptr},
    {kCheckPages, "MNU/IMPO/CHECKPAGES", "", kPlain, true, nullptr},
};

// Becomes a submenu at the top of the View menu; quick mode drops the middle row.
const MenuEntry kToolBarsMenu[] = {
    {kToolBarMain, "MNU/VIEW/TOOLBARMAIN", "", kCheck, false, nullptr},
    {kToolBarTools, "MNU/VIEW/TOOLBARTOOLS", "", kCheck, true, nullptr},
    {kToolBarFile, "MNU/VIEW/TOOLBARFILE", "", kCheck, false, nullptr},
};

// In a shortcut such as Ctrl++ the first plus joins the parts and the second is the key itself.
const MenuEntry kViewMenu[] = {
    {kZoomIn, "MNU/VIEW/+", "\tCtrl++", kPlain, false, nullptr},
    {kZoomOut, "MNU/VIEW/-", "\tCtrl+-", kPlain, false, nullptr},
    {kZoomFit, "MNU/VIEW/FIT", "\tCtrl+0", kPlain, false, nullptr},
    {kPreview, "MNU/VIEW/PREVIEW", "", kCheck, false, nullptr},
    {kRulers, "MNU/VIEW/RULERS", "", kCheck, false, nullptr},
};

// Quick mode drops the four rows marked for normal mode and keeps the other six.
const MenuEntry kWindowMenu[] = {
    {kWindowSize, "MNU/WINDOW/SIZE", "", kCheck, false, nullptr},
    {kWindowQuick, "MNU/WINDOW/QUICK", "", kCheck, false, nullptr},
    {kWindowMarks, "MNU/WINDOW/MARKS", "", kCheck, false, nullptr},
    {kWindowRepeat, "MNU/WINDOW/REPEAT", "", kCheck, false, nullptr},
    {kWindowScale, "MNU/WINDOW/SCALE", "", kCheck, false, nullptr},
    {kWindowThickness, "MNU/WINDOW/THICKNESS", "", kCheck, true, nullptr},
    {kWindowGroups, "MNU/WINDOW/GROUPS", "", kCheck, true, nullptr},
    {kWindowMoreImpo, "MNU/WINDOW/MOREIMPO", "", kCheck, true, nullptr},
    {kWindowAutoFill, "MNU/WINDOW/AUTOFILL", "", kCheck, true, nullptr},
    {kWindowCheck, "MNU/WINDOW/CHECK", "", kCheck, false, nullptr},
};

const MenuEntry kHelpMenu[] = {
    {kHelp, "MNU/HELP/HELP", "\tF1", kPlain, false, nullptr},
    {kAbout, "MNU/HELP/ABOUT", "", kPlain, false, nullptr},
};

wxString HelpOf(const MenuEntry& entry)
{
    // A null help key builds the name from the text key, so MNU/HELP/HELP looks up
    // MNU/HELP/HELPTIP. This is why a new row needs a matching TIP text, a help key of its own or
    // kNoHelp.
    if (!entry.helpKey)
        return LangText(wxString(entry.key) + "TIP");
    // An empty help key gives an empty help text without a lookup; any other is looked up as it
    // is.
    return *entry.helpKey ? LangText(entry.helpKey) : wxString();
}

void AppendEntry(wxMenu& menu, const MenuEntry& entry, bool quick)
{
    // Tested before the separator case, so flagged separators disappear along with their items.
    if (quick && entry.normalOnly)
        return;
    if (entry.id == kSeparator)
        menu.AppendSeparator();
    else
        menu.Append(entry.id, LangText(entry.key) + entry.suffix, HelpOf(entry), entry.kind);
}

// The array is taken by reference so that its length is known at compile time and rows can be
// added without a count. The caller owns the menu until it is appended to a bar or made a submenu.
template <std::size_t N>
wxMenu* MenuOf(const MenuEntry (&entries)[N], bool quick)
{
    auto* menu = new wxMenu;
    for (const MenuEntry& entry : entries)
        AppendEntry(*menu, entry, quick);
    return menu;
}

wxMenuItem* SubmenuItem(wxMenu* parent, int id, const char* key, wxMenu* submenu)
{
    // The parent is only named here; the caller still has to append or insert the item, after
    // which the parent menu owns it and its submenu. The id lets UpdateImportItem find the item
    // later.
    return new wxMenuItem(parent, id, LangText(key), wxString(), wxITEM_NORMAL, submenu);
}

} // namespace

// The history menus belong to the File menu and go with the old menu bar, so the controller has to
// let go of them first.
void MainFrame::DetachHistoryMenus()
{
    m_controller->DetachFileHistoryMenu(m_templateHistoryMenu, false);
    m_controller->DetachFileHistoryMenu(m_jobHistoryMenu, true);
    // Cleared because quick mode builds no new job history menu; the old pointer would otherwise
    // outlive its menu.
    m_templateHistoryMenu = nullptr;
    m_jobHistoryMenu = nullptr;
}

// Builds a complete new bar for the current mode and then swaps it in. The rows are chosen only
// here, so a change of mode needs another call.
void MainFrame::CreateMenuBar()
{
    DetachHistoryMenus();
    const int mode = m_controller->GetJobMode();
    auto* bar = new wxMenuBar;
    AppendFileMenu(*bar, mode);
    AppendEditMenu(*bar, mode);
    AppendImpoMenu(*bar, mode);
    AppendViewMenu(*bar, mode);
    AppendWindowMenu(*bar, mode);
    AppendHelpMenu(*bar);
    // Fetched before SetMenuBar, which replaces the bar without deleting it. The old bar is
    // deleted after the swap, and its menus go with it; by then the kept menu pointers already
    // refer to the new ones.
    wxMenuBar* old = GetMenuBar();
    SetMenuBar(bar);
    delete old;
    m_menuBar = bar;
}

void MainFrame::AppendFileMenu(wxMenuBar& bar, int mode)
{
    const bool quick = mode == JobMode::kQuick;
    auto* menu = new wxMenu;
    menu->Append(kNew, LangText("MNU/FILE/NEW") + "\tCtrl+N", LangText("MNU/FILE/NEWTIP"));
    menu->Append(kOpen, LangText("MNU/FILE/OPEN") + "\tCtrl+O", LangText("MNU/FILE/OPENTIP"));
    menu->Append(kSave, LangText("MNU/FILE/SAVE") + "\tCtrl+S", LangText("MNU/FILE/SAVETIP"));
    menu->Append(kSaveAs, LangText("MNU/FILE/SAVEAS") + "\tCtrl+Shift+S", LangText("MNU/FILE/SAVETIP"));
    menu->AppendSeparator();
    menu->Append(kOpenAsTemplate, LangText("MNU/FILE/OPENASTEMPL"), LangText("MNU/FILE/OPENASTEMPLTIP"));
    menu->Append(kSaveAsTemplate, LangText("MNU/FILE/SAVEASTEMPL"), LangText("MNU/FILE/SAVEASTEMPLTIP"));
    // Appending another imposition is offered only outside quick mode.
    if (!quick) {
        menu->AppendSeparator();
        menu->Append(kAppendImpo, LangText("MNU/FILE/APPENDIMPO"), LangText("MNU/FILE/APPENDIMPOTIP"));
        menu->Append(kAppendFromTemplate, LangText("MNU/FILE/APPENDFROMTEMPL"),
                     LangText("MNU/FILE/APPENDFROMTEMPLTIP"));
    }
    menu->AppendSeparator();
    m_templateHistoryMenu = new wxMenu;
    // The flag names the list: false for templates, true for jobs, the same meaning as in OpenJob.
    m_controller->AttachFileHistoryMenu(m_templateHistoryMenu, false);
    menu->Append(SubmenuItem(menu, kTemplateHistory, "MNU/FILE/LASTTEMPL", m_templateHistoryMenu));
    // In quick mode m_jobHistoryMenu stays null, as DetachHistoryMenus left it.
    if (!quick) {
        m_jobHistoryMenu = new wxMenu;
        m_controller->AttachFileHistoryMenu(m_jobHistoryMenu, true);
        menu->Append(SubmenuItem(menu, kJobHistory, "MNU/FILE/LASTIMPO", m_jobHistoryMenu));
    }
    menu->AppendSeparator();
    // Both import items start plain; the update pass gives them the form the job needs.
    menu->Append(kImportPdf, LangText("MNU/FILE/IMPORTSELPDF"), LangText("MNU/FILE/IMPORTSELPDFTIP"));
    menu->Append(kImportHostDocument, LangText("MNU/FILE/IMPORTACTUALPDF"), LangText("MNU/FILE/IMPORTACTUALPDFTIP"));
    menu->Append(kGenerate, LangText("MNU/FILE/GENER") + "\tCtrl+G", LangText("MNU/FILE/GENERTIP"));
    menu->AppendSeparator();
    menu->Append(kQuitMenu, LangText("MNU/FILE/QUIT"), LangText("MNU/FILE/QUITTIP"));
    // Kept so that UpdateImportItem can exchange items later; the bar owns the menu.
    m_fileMenu = menu;
    bar.Append(menu, LangText("MNU/FILE"));
}

void MainFrame::AppendEditMenu(wxMenuBar& bar, int mode)
{
    bar.Append(MenuOf(kEditMenu, mode == JobMode::kQuick), LangText("MNU/EDIT"));
}

void MainFrame::AppendImpoMenu(wxMenuBar& bar, int mode)
{
    bar.Append(MenuOf(kImpoMenu, mode == JobMode::kQuick), LangText("MNU/IMPO"));
}

void MainFrame::AppendViewMenu(wxMenuBar& bar, int mode)
{
    const bool quick = mode == JobMode::kQuick;
    auto* menu = new wxMenu;
    // No code here looks this item up again, so it needs no id of its own.
    menu->Append(SubmenuItem(menu, wxID_ANY, "MNU/VIEW/TOOLBARS", MenuOf(kToolBarsMenu, quick)));
    for (const MenuEntry& entry : kViewMenu)
        AppendEntry(*menu, entry, quick);
    bar.Append(menu, LangText("MNU/VIEW"));
}

void MainFrame::AppendWindowMenu(wxMenuBar& bar, int mode)
{
    // The pointer is kept for later use, but the bar owns the menu and deletes it when the bar is
    // replaced.
    m_windowMenu = MenuOf(kWindowMenu, mode == JobMode::kQuick);
    bar.Append(m_windowMenu, LangText("MNU/WINDOW"));
}

void MainFrame::AppendHelpMenu(wxMenuBar& bar)
{
    // The help items are the same in both modes, so the rows are never filtered.
    bar.Append(MenuOf(kHelpMenu, false), LangText("MNU/HELP"));
}

void MainFrame::UpdateTitle()
{
    const wxString title = wxString(kProductTitle) + " - " + m_controller->MakeDefaultName(false, false);
    // The title is set only when it differs, which spares the window a needless redraw when the
    // name is unchanged.
    if (GetTitle() != title)
        SetTitle(title);
    m_controller->StartCheck();
    // The form of the import items depends on the job's pages and mode, so it is checked here
    // along with the title and not only when the menu is built.
    UpdateImportItem(kImportPdf);
    UpdateImportItem(kImportHostDocument);
    HostBridge::RunPendingWork();
}

bool MainFrame::ImportItemIsSubmenu() const
{
    // Append, replace and new group make sense only once there are pages. An empty job gives a
    // plain item, as does quick mode even with pages; only pages outside quick mode give a
    // submenu.
    return !m_controller->GetPageSources().IsEmpty() && m_controller->GetJobMode() != JobMode::kQuick;
}

void MainFrame::UpdateImportItem(int id)
{
    // There is nothing to update until the first File menu has been built.
    if (!m_fileMenu)
        return;
    size_t position = 0;
    // The place is noted before the item is removed, because its replacement must go to the same
    // spot.
    wxMenuItem* item = m_fileMenu->FindChildItem(id, &position);
    const bool submenu = ImportItemIsSubmenu();
    // When the item already has the right form nothing is touched, so repeated calls do not
    // rebuild the menu.
    if (!item || item->IsSubMenu() == submenu)
        return;
    // An item cannot change between plain and submenu, so it is deleted, with any submenu it has,
    // and made anew. The position stays valid: if the item stood at 11, its successor moves to 11
    // and the insertion pushes it back to 12.
    m_fileMenu->Destroy(item);
    const bool host = id == kImportHostDocument;
    if (submenu) {
        // As the title of a submenu the PDF item has a different text from its plain form; the
        // host document item keeps the same one.
        const char* key = host ? "MNU/FILE/IMPORTACTUALPDF" : "MNU/FILE/IMPORTPDF";
        m_fileMenu->Insert(position, SubmenuItem(m_fileMenu, id, key, BuildImportSubmenu(id)));
        return;
    }
    const char* key = host ? "MNU/FILE/IMPORTACTUALPDF" : "MNU/FILE/IMPORTSELPDF";
    const char* help = host ? "MNU/FILE/IMPORTACTUALPDFTIP" : "MNU/FILE/IMPORTSELPDFTIP";
    m_fileMenu->Insert(position, id, LangText(key), LangText(help));
}

// Both submenus have the same three texts and differ only in their command ids. The texts are
// starting values, since the update handlers adapt append and replace to the current page group.
// The caller takes over the menu.
wxMenu* MainFrame::BuildImportSubmenu(int id) const
{
    const bool host = id == kImportHostDocument;
    auto* menu = new wxMenu;
    menu->Append(host ? kAppendHostDocument : kAppendPdf, LangText("MNU/FILE/APPEND"), LangText("MNU/FILE/APPENDTIP"));
    menu->Append(host ? kReplaceHostDocument : kReplacePdf, LangText("MNU/FILE/REPLACE"),
                 LangText("MNU/FILE/REPLACETIP"));
    menu->Append(host ? kNewGroupHostDocument : kNewGroupPdf, LangText("MNU/FILE/NEWGROUP"),
                 LangText("MNU/FILE/NEWGROUPTIP"));
    return menu;
}

// Follows the same rule as the File menu but leaves out the host document when there is none. A
// null result means that choosing a PDF is the only import possible, and OnImportTool then starts
// it without a menu.
std::unique_ptr<wxMenu> MainFrame::BuildImportToolMenu()
{
    const bool noHostDocument = HostBridge::GetHostDocumentPath().empty();
    if (!ImportItemIsSubmenu()) {
        if (noHostDocument)
            return nullptr;
        auto menu = std::make_unique<wxMenu>();
        menu->Append(kImportPdf, LangText("MNU/FILE/IMPORTSELPDF"), LangText("MNU/FILE/IMPORTSELPDFTIP"));
        menu->Append(kImportHostDocument, LangText("MNU/FILE/IMPORTACTUALPDF"),
                     LangText("MNU/FILE/IMPORTACTUALPDFTIP"));
        return menu;
    }
    // With one source the three actions stand at the top level instead of inside a submenu.
    if (noHostDocument)
        return std::unique_ptr<wxMenu>(BuildImportSubmenu(kImportPdf));
    // With both sources each gets its own submenu, so the same three actions can be told apart.
    auto menu = std::make_unique<wxMenu>();
    menu->Append(SubmenuItem(menu.get(), kImportPdf, "MNU/FILE/IMPORTPDF", BuildImportSubmenu(kImportPdf)));
    menu->Append(SubmenuItem(menu.get(), kImportHostDocument, "MNU/FILE/IMPORTACTUALPDF",
                             BuildImportSubmenu(kImportHostDocument)));
    return menu;
}

void MainFrame::OnUpdateUndo(wxUpdateUIEvent& event)
{
    wxString name;
    // The name is used only when the call succeeds; otherwise the item is disabled and shows the
    // bare word.
    const bool can = m_controller->GetUndoName(name);
    event.Enable(can);
    // The text replaces the whole label, shortcut included, so the shortcut has to be added again.
    // If the words are Undo and Rotate, the label reads Undo Rotate followed by the tab and
    // Ctrl+Z.
    event.SetText(LangText("UNDO") + " " + (can ? name : wxString()) + "\tCtrl+Z");
}

void MainFrame::OnUpdateRedo(wxUpdateUIEvent& event)
{
    wxString name;
    const bool can = m_controller->GetRedoName(name);
    event.Enable(can);
    event.SetText(LangText("REDO") + " " + (can ? name : wxString()) + "\tCtrl+Shift+Z");
}

void MainFrame::OnUpdateRulers(wxUpdateUIEvent& event)
{
    // The tool and the menu item have different ids but ask the controller the same question, so
    // they cannot disagree.
    event.Check(m_controller->AreRulersShown());
}

void MainFrame::SetItemHelp(int id, const wxString& help)
{
    // An update event can change an item's text but not its help, so the help goes through the
    // menu bar, which does not exist before the first CreateMenuBar.
    if (m_menuBar)
        m_menuBar->SetHelpString(id, help);
}

// Label and help of the two append items follow the current page group.
void MainFrame::UpdateAppendItems(wxUpdateUIEvent& event)
{
    const PageSources& sources = m_controller->GetPageSources();
    const PageGroup& group = sources.GetGroup(sources.GetCurrentGroupId());
    const bool several = sources.GetGroupCount() > 1;
    wxString letter;
    // Without a current imposition the letter stays empty and the label simply ends without it.
    if (const Impo* impo = m_controller->GetCurrentImpo())
        impo->GetGroupLetter(letter, sources.GetCurrentGroupId(), true);
    wxString label;
    wxString help;
    // The cases are tried in this order: an empty group is filled, a group with selected pages
    // gets the new ones before them, and any other group is extended. With two groups, a letter of
    // B and one of four pages selected, the label is the INSERTBEFOREGROUP text followed by B. The
    // first case shows the letter even when there is a single group.
    if (group.GetCount() == 0) {
        label = LangText("MNU/FILE/INSERTTOGROUP") + letter;
        help = LangText("MNU/FILE/INSERTTOGROUPTIP");
    } else if (group.CountSelected() > 0) {
        label = several ? LangText("MNU/FILE/INSERTBEFOREGROUP") + letter : LangText("MNU/FILE/INSERTBEFORE");
        help = LangText(several ? "MNU/FILE/INSERTBEFOREGROUPTIP" : "MNU/FILE/INSERTBEFORETIP");
    } else {
        label = several ? LangText("MNU/FILE/APPENDGROUP") + letter : LangText("MNU/FILE/APPEND");
        help = LangText(several ? "MNU/FILE/APPENDGROUPTIP" : "MNU/FILE/APPENDTIP");
    }
    event.SetText(label);
    // The text belongs to the one item the event is for, while the help is set for both append
    // items at once.
    SetItemHelp(kAppendPdf, help);
    SetItemHelp(kAppendHostDocument, help);
}

void MainFrame::UpdateReplaceItems(wxUpdateUIEvent& event)
{
    const PageSources& sources = m_controller->GetPageSources();
    // An empty group has nothing to replace, so the item is greyed out.
    event.Enable(sources.GetGroup(sources.GetCurrentGroupId()).GetCount() > 0);
    if (sources.GetGroupCount() > 1) {
        wxString letter;
        if (const Impo* impo = m_controller->GetCurrentImpo())
            impo->GetGroupLetter(letter, sources.GetCurrentGroupId(), true);
        event.SetText(LangText("MNU/FILE/REPLACEGROUP") + letter);
        SetItemHelp(kReplacePdf, LangText("MNU/FILE/REPLACEGROUPTIP"));
        SetItemHelp(kReplaceHostDocument, LangText("MNU/FILE/REPLACEGROUPTIP"));
        return;
    }
    // The plain text is set again each time, or the item would keep a group's letter after the job
    // is back to one group.
    event.SetText(LangText("MNU/FILE/REPLACE"));
    SetItemHelp(kReplacePdf, LangText("MNU/FILE/REPLACETIP"));
    SetItemHelp(kReplaceHostDocument, LangText("MNU/FILE/REPLACETIP"));
}

// Called for one id at a time. Without a current imposition there is no selection, and the items
// that mirror the imposition are shown unchecked. Ids without a case keep their state.
void MainFrame::OnUpdateMenu(wxUpdateUIEvent& event)
{
    const int id = event.GetId();
    const Impo* impo = m_controller->GetCurrentImpo();
    const bool selection = impo && impo->HasSelection();
    const bool quick = m_controller->GetJobMode() == JobMode::kQuick;
    // The state starts as false, so an option is shown unchecked when there is no imposition to
    // ask.
    const auto checkOption = [&](int control) {
        bool state = false;
        if (impo)
            impo->GetOptionState(control, state);
        event.Check(state);
    };
    switch (id) {
    case kSave: event.Enable(!m_controller->IsSaved()); break;
    case kPreview: event.Check(m_controller->IsPreviewOn()); break;
    case kQuickMode: event.Check(quick); break;
    case kImportHostDocument: event.Enable(!HostBridge::GetHostDocumentPath().empty()); break;
    case kDeselect:
    case kDeleteSelected:
    case kDeleteRowMenu:
    case kDeleteColumnMenu: event.Enable(selection); break;
    // With a selection the rotation is named for the selected positions, without one for the
    // sheet.
    case kRotateRight: event.SetText(LangText(selection ? "MNU/EDIT/ROTRIGHT" : "MNU/EDIT/ROTSHEETRIGHT")); break;
    case kRotateLeft: event.SetText(LangText(selection ? "MNU/EDIT/ROTLEFT" : "MNU/EDIT/ROTSHEETLEFT")); break;
    case kReset:
        // Quick mode is tested first, so a selection does not change the text there.
        event.SetText(LangText(quick ? "MNU/EDIT/RESETAUTO" : selection ? "MNU/EDIT/RESETPOZ" : "MNU/EDIT/RESET"));
        break;
    case kDuplicateRowMenu: event.SetText(LangText(selection ? "MNU/EDIT/DUPLSELROW" : "MNU/EDIT/DUPLROW")); break;
    case kDuplicateColumnMenu:
        event.SetText(LangText(selection ? "MNU/EDIT/DUPLSELCOL" : "MNU/EDIT/DUPLCOL"));
        break;
    case kOneSided: event.Check(impo && impo->IsOneSided()); break;
    // Not just the opposite of the case above: without an imposition neither item is checked.
    case kTwoSided: event.Check(impo && !impo->IsOneSided()); break;
    // Layout kinds are 0 for kNup, 1 for kBooklet and 2 for kCutStack, which is not the order of
    // the items in the menu.
    case kNup: event.Check(impo && impo->GetLayoutKind() == 0); break;
    case kBooklet: event.Check(impo && impo->GetLayoutKind() == 1); break;
    case kCutStack: event.Check(impo && impo->GetLayoutKind() == 2); break;
    case kAutoSize: checkOption(ControlId::kAutoSize); break;
    case kAutoFill: checkOption(ControlId::kAutoFill); break;
    case kAutoMore: checkOption(ControlId::kMoreSheets); break;
    case kLock:
        // The check mirrors the option kBind, and the item can be used only when the imposition is
        // two-sided.
        checkOption(ControlId::kBind);
        event.Enable(impo && !impo->IsOneSided());
        break;
    case kRulers: event.Check(m_controller->AreRulersShown()); break;
    case kAppendPdf:
    // Label and help depend on the page group and not on the source, so both append ids share one
    // rule, as both replace ids do.
    case kAppendHostDocument: UpdateAppendItems(event); break;
    case kReplacePdf:
    case kReplaceHostDocument: UpdateReplaceItems(event); break;
    default: break;
    }
}
