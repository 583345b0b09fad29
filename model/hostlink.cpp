/*
 * Gives the model one access point to the host and supplies the behaviour used when no host is
 * connected. HostLink::Get returns the installed link or a shared base object, so callers need no
 * null test. The virtual methods here are neutral defaults that an installed link can override:
 * requests return without effect and queries give fixed answers. CreateCheckedFont and
 * CountPagesOf do real work, the latter by way of a virtual request.
 */
#include "model/hostlink.h"

#include <atomic>

#include "model/sourcefileregistry.h"

namespace {

HostLink& WithoutHost()
{
    // Built on first use, and the language guarantees that this happens once even when several
    // threads arrive together.
    static HostLink link;
    return link;
}

// Installed once on the GUI thread at start and read by every thread that uses the model.
std::atomic<HostLink*> g_installed{nullptr};

} // namespace

HostLink& HostLink::Get()
{
    // Loaded once into a local, so that the test and the dereference see the same pointer even if
    // Install runs in between.
    HostLink* link = g_installed.load();
    return link ? *link : WithoutHost();
}

HostLink* HostLink::Install(HostLink* link)
{
    // The previous pointer can be handed back to Install later to restore the earlier state,
    // including nullptr for the base link. The link is not deleted here, so its lifetime stays
    // with the caller.
    return g_installed.exchange(link);
}

bool HostLink::IsHostDocumentMarked(const wxString&)
{
    return false;
}

void HostLink::ClearPreviewCache() {}

void HostLink::RequestSourcePageCounts(SourceFileRegistry&) {}

bool HostLink::RequestCheckPages(PageSources&, SourceFileRegistry&, LengthUnit)
{
    return false;
}

void HostLink::RequestRefreshPages(PageSources&, SourceFileRegistry&, LengthUnit) {}

void HostLink::RequestOpenSource(const wxString&, PageSources&, int, std::vector<int>*, LengthUnit,
                                 SourceFileRegistry&, int, int)
{
}

void HostLink::RequestReadStripPage(const wxString&, MarkStrip&, SourceFileRegistry&, LengthUnit) {}

void HostLink::RequestStripPageCount(MarkStrip&, SourceFileRegistry&) {}

HostLink::FileChoice HostLink::ChooseMissingFile(const wxString&, wxString&)
{
    // The chosen path is left untouched, so a caller may read it only after Chosen.
    return FileChoice::Unavailable;
}

LengthUnit HostLink::GetCurrentLengthUnit()
{
    return kUnitMillimetre;
}

void HostLink::RequestAddHorizontalLine(const DPoint&, const DPoint&, double, double, const CmykColour&) {}

void HostLink::RequestAddVerticalLine(const DPoint&, const DPoint&, double, double, const CmykColour&) {}

void HostLink::RequestAddCircle(const DPoint&, const DPoint&, double, double, const CmykColour&, const CmykColour&,
                                bool, bool)
{
}

void HostLink::RequestAddRectangle(const DPoint&, const DPoint&, double, double, const CmykColour&,
                                   const CmykColour&, bool, bool)
{
}

void HostLink::RequestAddText(const DPoint&, const wxString&, const DPoint&, const wxString&, double,
                              const CmykColour&, int, bool)
{
}

void HostLink::RequestNewSheetPage(const DPoint&, const DSize&, const DRect&, const DRect&) {}

void HostLink::RequestPlacePageForm(const DPoint&, const SourcePage&, const DPoint&, const DPoint&, double, int,
                                    const DRect&)
{
}

// Returns no flags and leaves both the pictures and the new request as the caller passed them.
int HostLink::LookupPreview(const PreviewQuery&, PreviewPictures&, std::unique_ptr<PreviewRenderRequest>&)
{
    return 0;
}

// The request is taken by value, so it is destroyed on return rather than kept.
void HostLink::PostPreviewRequest(std::unique_ptr<PreviewRenderRequest>) {}

void HostLink::CancelPreviewRequests(int) {}

bool HostLink::IsPreviewRenderingSuspended()
{
    return false;
}

void HostLink::ClearNewPreviewsFlag(int) {}

void HostLink::BeginPreviewPaint(int) {}

void HostLink::RequestPlacePdfForm(const DPoint&, const MarkStrip&, const DPoint&, const DPoint&, double, int,
                                   const DRect&)
{
}

void HostLink::RequestBeginGeneration() {}

void HostLink::RequestFinishOutput(const wxString&) {}

void HostLink::RequestEndGeneration() {}

void HostLink::AnnounceForms(int) {}

bool HostLink::OnlyCounts()
{
    return false;
}

bool HostLink::IsGenerationCancelled()
{
    return false;
}

int HostLink::HostErrorCount()
{
    return 0;
}

void HostLink::DiscardDocumentPreviews(const wxString&) {}

wxArrayString HostLink::RequestFontList()
{
    return wxArrayString();
}

wxFont HostLink::CreateCheckedFont(int pointSize, wxFontFamily family, wxFontStyle style, wxFontWeight weight,
                                   const wxString& faceName)
{
    // A size below one point, such as 0 or -3, gives an invalid font that callers can detect with
    // IsOk.
    if (pointSize < 1)
        return wxFont();
    wxFontInfo info(pointSize);
    info.Family(family).Style(style).Weight(weight);
    // With no face name the family, style and weight alone decide which font the toolkit picks.
    if (!faceName.empty())
        info.FaceName(faceName);
    return wxFont(info);
}

int HostLink::CountPagesOf(const wxString& path)
{
    // A throwaway registry holds just this path, so the count leaves the job's own registry alone.
    // The request is virtual and therefore reaches the host when called on an installed link.
    SourceFileRegistry single;
    single.Add(path, 0);
    // The registry did not take the path, so there is no entry 0 to ask about.
    if (single.GetCount() == 0)
        return -1;
    RequestSourcePageCounts(single);
    return single.GetPageCount(0);
}
