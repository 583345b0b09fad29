/*
 * Ties together the page sources, the impositions and the controller of one job. Calls that
 * concern windows, undo or change notices pass to the controller while the job is attached and
 * otherwise do nothing or return an empty answer. Clone makes a copy with its own sources and
 * impositions but the same controller, which is how a background check can work apart from the
 * original. The imposition list points back to its job, so it is linked again whenever it is
 * copied or replaced.
 */
#include "model/impojob.h"

#include <utility>

#include "engine/impo.h"
#include "foundation/jobmode.h"
#include "model/impolist.h"
#include "model/jobcontroller.h"
#include "model/pagesources.h"
#include "model/usagekeys.h"

namespace {

// Lets the constructor and Clone ask for a window without a controller; the sources then get a
// null owner.
wxWindow* ParentOf(const JobController* controller)
{
    return controller ? controller->GetParentWindow() : nullptr;
}

} // namespace

ImpoJob::ImpoJob(LengthUnit lengthUnit, LengthUnit widthUnit, JobController* controller)
    : m_sources(std::make_unique<PageSources>(ParentOf(controller))),
      m_controller(controller),
      m_lengthUnit(lengthUnit),
      m_widthUnit(widthUnit),
      m_detached(controller == nullptr)
{
    // The first imposition reads the units from this job, so the list comes after them.
    m_impositions = std::make_unique<ImpoList>(this);
    if (Impo* current = m_impositions->GetCurrentImpo())
        current->SetGridSize(1, 2, true);
}

ImpoJob::~ImpoJob() = default;

std::unique_ptr<ImpoJob> ImpoJob::Clone() const
{
    // The constructor also builds a default imposition list for the copy, which is replaced
    // further down.
    auto copy = std::make_unique<ImpoJob>(m_lengthUnit, m_widthUnit, m_controller);
    *copy->m_sources = *m_sources;
    copy->m_sources->SetOwner(ParentOf(m_controller));
    copy->m_impositions = std::make_unique<ImpoList>(*m_impositions);
    // The copied list must point to the new job; otherwise its impositions would go on using the
    // original, which may be edited or destroyed meanwhile.
    copy->m_impositions->SetJob(copy.get());
    copy->m_autoFillCheck = m_autoFillCheck;
    copy->m_detached = m_detached;
    copy->m_jobMode = m_jobMode;
    return copy;
}

// Handing back the object the job already owns keeps it rather than deleting it.
void ImpoJob::SetSources(std::unique_ptr<PageSources> sources)
{
    if (!sources)
        return;
    if (sources.get() == m_sources.get()) {
        // Parameter and member hold the same address here; releasing the parameter stops its
        // destructor from deleting the object still in use.
        static_cast<void>(sources.release());
        return;
    }
    m_sources = std::move(sources);
}

void ImpoJob::SetImpositions(std::unique_ptr<ImpoList> impositions)
{
    if (!impositions)
        return;
    if (impositions.get() == m_impositions.get()) {
        static_cast<void>(impositions.release());
        return;
    }
    m_impositions = std::move(impositions);
    m_impositions->SetJob(this);
}

void ImpoJob::SetAutoFillCheck(bool on, bool apply)
{
    m_autoFillCheck = on;
    // Switching off, or switching on without apply, changes just the flag; usage keys already
    // given to pages stay.
    if (!on || !apply)
        return;
    // Check results obtained before the keys are added would no longer describe the job.
    if (IsAttached())
        m_controller->DiscardCheckResults();
    if (!m_sources->IsKeyUsed(kCommonUsageKey))
        m_sources->AddUsageKeyToAll(kCommonUsageKey);
}

bool ImpoJob::CanSetJobMode(int mode) const
{
    // Quick mode is the one with conditions: two source groups already rule it out, and the
    // impositions must agree as well.
    if (mode != JobMode::kQuick)
        return true;
    if (m_sources->GetGroupCount() > 1)
        return false;
    return m_impositions->CanSetJobMode(mode);
}

bool ImpoJob::SetJobMode(int mode)
{
    m_jobMode = mode;
    const Impo* before = m_impositions->GetCurrentImpo();
    // Uses the key of the imposition that was current before the switch, or 0 without one. The
    // list changes mode afterwards and may pick another, hence the second lookup below.
    m_sources->ApplyJobMode(mode, before ? before->GetKey() : 0);
    m_impositions->ApplyJobMode(mode);
    m_impositions->InvalidateLayouts();
    Impo* current = m_impositions->GetCurrentImpo();
    // False either when no imposition is current or when its recalculation fails.
    return current && current->Recalculate(true);
}

wxString ImpoJob::GetImpoName(int key) const
{
    const Impo* impo = m_impositions->FindImpo(key);
    return impo ? impo->GetName() : wxString();
}

void ImpoJob::RecordUndo(const wxString& name, bool saved)
{
    if (IsAttached())
        m_controller->PushUndo(name, saved);
}

void ImpoJob::Changed(bool modified, bool refreshPalettes)
{
    if (IsAttached())
        m_controller->Changed(modified, refreshPalettes, 0);
}

wxString ImpoJob::MakeDefaultName(bool plain, bool stripExtension) const
{
    return IsAttached() ? m_controller->MakeDefaultName(plain, stripExtension) : wxString();
}

bool ImpoJob::IsPreviewOn() const
{
    return IsAttached() && m_controller->IsPreviewOn();
}

bool ImpoJob::AreRulersShown() const
{
    return IsAttached() && m_controller->AreRulersShown();
}

void ImpoJob::RefreshAllViews()
{
    if (IsAttached())
        m_controller->RefreshAllViews();
}

wxWindow* ImpoJob::GetParentWindow() const
{
    return IsAttached() ? m_controller->GetParentWindow() : nullptr;
}

bool ImpoJob::ReadStripPage(const wxString& path)
{
    // A detached job stops at the first test, so the strip page is not read for it.
    return IsAttached() && m_impositions->ReadStripPage(path);
}

void ImpoJob::SwitchJobMode(int mode, bool record)
{
    // Attached, the switch goes through the controller, which also gets the record flag; detached,
    // the mode is set directly and record has no effect.
    if (IsAttached())
        m_controller->SetJobMode(mode, record);
    else
        SetJobMode(mode);
}

void ImpoJob::CollectFolders(wxArrayString& folders, int mask) const
{
    // Tests the pointer rather than IsAttached, so a detached copy that still has its controller
    // collects folders too.
    if (m_controller)
        m_controller->CollectFolders(folders, mask);
}
