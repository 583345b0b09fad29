#include "host/bridgehostlink.h"

#include <wx/filedlg.h>

#include "host/hostbridge.h"
#include "host/pdfrequest.h"
#include "host/requestwrappers.h"

bool BridgeHostLink::IsHostDocumentMarked(const wxString& path)
{
    return HostBridge::IsHostDocumentMarked(path);
}

void BridgeHostLink::ClearPreviewCache()
{
    HostBridge::ClearPreviewCache();
}

void BridgeHostLink::RequestSourcePageCounts(SourceFileRegistry& registry)
{
    HostBridge::RequestSourcePageCounts(registry);
}

bool BridgeHostLink::RequestCheckPages(PageSources& sources, SourceFileRegistry& registry, LengthUnit unit)
{
    return HostBridge::RequestCheckPages(sources, registry, unit);
}

void BridgeHostLink::RequestRefreshPages(PageSources& sources, SourceFileRegistry& registry, LengthUnit unit)
{
    HostBridge::RequestRefreshPages(sources, registry, unit);
}

void BridgeHostLink::RequestOpenSource(const wxString& path, PageSources& sources, int groupId,
                                       std::vector<int>* usageKeys, LengthUnit unit, SourceFileRegistry& registry,
                                       int firstPage, int insertAt)
{
    HostBridge::RequestOpenSource(path, sources, groupId, usageKeys, unit, registry, firstPage, insertAt);
}

void BridgeHostLink::RequestReadStripPage(const wxString& path, MarkStrip& strip, SourceFileRegistry& registry,
                                          LengthUnit unit)
{
    HostBridge::RequestReadStripPage(path, strip, registry, unit);
}

void BridgeHostLink::RequestStripPageCount(MarkStrip& strip, SourceFileRegistry& registry)
{
    HostBridge::RequestStripPageCount(strip, registry);
}

// The dialog holds the bridge's modal-dialog lock while it is open.
HostLink::FileChoice BridgeHostLink::ChooseMissingFile(const wxString& missingPath, wxString& chosenPath)
{
    if (!HostBridge::TryBeginModalDialog())
        return FileChoice::Unavailable;
    wxFileDialog dialog(nullptr, missingPath, wxEmptyString, wxEmptyString, "*.pdf",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize, "filedlg");
    const bool confirmed = dialog.ShowModal() == wxID_OK;
    HostBridge::EndModalDialog();
    if (!confirmed)
        return FileChoice::Declined;
    chosenPath = dialog.GetPath();
    return FileChoice::Chosen;
}

LengthUnit BridgeHostLink::GetCurrentLengthUnit()
{
    return ::GetCurrentLengthUnit();
}
