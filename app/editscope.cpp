/*
 * Gathers what an edit changed and commits it when the scope ends. Scopes nest through the
 * controller's m_edit: an inner one hands its stale layouts, step and notices to the one around
 * it, and only the outermost commits.
 */
#include "app/editscope.h"

#include <algorithm>

#include "foundation/busycursorscope.h"
#include "foundation/langtext.h"

EditScope::EditScope(wxImpoController& controller, const char* undoKey, StaleLayouts stale)
    : m_controller(controller), m_outer(controller.m_edit), m_stale(stale), m_step(undoKey != nullptr)
{
    if (undoKey)
        m_name = LangText(undoKey);
    // m_outer has already taken the previous edit, so the destructor can put it back.
    controller.m_edit = this;
    ++controller.m_editsUnderWay;
}

EditScope::~EditScope()
{
    // Restored before the commit, so that the outermost edit's PushUndo no longer finds an edit to
    // join.
    m_controller.m_edit = m_outer;
    if (m_defaultNotice)
        AddNotice(true, true, false);
    if (m_outer)
        JoinOuter(*m_outer);
    else
        Commit();
    // Lowered only after the commit, which still counts as an edit under way.
    --m_controller.m_editsUnderWay;
}

void EditScope::Record(const wxString& name, bool saved)
{
    m_step = true;
    m_name = name;
    m_saved = saved;
}

void EditScope::RecordNothing()
{
    // Clears what was named so far; a step offered afterwards counts again, so call this after the
    // inner operations.
    m_step = false;
}

void EditScope::OfferStep(const wxString& name, bool saved)
{
    // The first name wins: a second inner step finds m_step set and is dropped.
    if (!m_step)
        Record(name, saved);
}

void EditScope::Notify(bool recalculate, bool refreshPalettes)
{
    m_defaultNotice = false;
    AddNotice(recalculate, refreshPalettes, false);
}

void EditScope::Cancel()
{
    m_stale = StaleLayouts::kNone;
    m_step = false;
    // m_notice stays, so notices that inner operations already asked for still reach the views.
    m_defaultNotice = false;
}

void EditScope::AddNotice(bool recalculate, bool refreshPalettes, bool allPalettes)
{
    m_notice.wanted = true;
    m_notice.recalculate = m_notice.recalculate || recalculate;
    m_notice.refreshPalettes = m_notice.refreshPalettes || refreshPalettes;
    m_notice.allPalettes = m_notice.allPalettes || allPalettes;
}

// The outer edit keeps its own step's name; the stalest layouts and every notice count.
void EditScope::JoinOuter(EditScope& outer) const
{
    // The maximum relies on the enumerators' order: kCurrent joined with kAll gives kAll.
    outer.m_stale = std::max(outer.m_stale, m_stale);
    if (m_step)
        outer.OfferStep(m_name, m_saved);
    if (m_notice.wanted)
        outer.AddNotice(m_notice.recalculate, m_notice.refreshPalettes, m_notice.allPalettes);
}

void EditScope::Commit()
{
    // The busy cursor lasts through all four stages, whose order matters: stale layouts go before
    // the recalculation, and the step is recorded after it.
    BusyCursorScope busy;
    if (m_stale != StaleLayouts::kNone)
        m_controller.AfterChange(m_stale == StaleLayouts::kAll);
    if (m_notice.recalculate)
        m_controller.RecalculateCurrent();
    if (m_step)
        m_controller.PushUndo(m_name, m_saved);
    if (m_notice.wanted)
        m_controller.Announce(m_notice.recalculate, m_notice.refreshPalettes, m_notice.allPalettes);
}
