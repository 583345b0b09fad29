#include "model/hostlink.h"

#include <utility>

#include "model/sourcefileregistry.h"

namespace {

struct Links {
    HostLink::DocumentMarkedTest documentMarked;
    HostLink::PreviewCacheClearer clearPreviews;
    HostLink::SourcePageCounter countSourcePages;
    HostLink::PagesChecker checkPages;
    HostLink::PagesRefresher refreshPages;
    HostLink::SourceOpener openSource;
    HostLink::StripPageReader readStripPage;
    HostLink::StripPageCounter countStripPages;
    HostLink::MissingFileChooser chooseFile;
    HostLink::CurrentUnitSource currentUnit;
};

Links& Installed()
{
    static Links links;
    return links;
}

} // namespace

namespace HostLink {

DocumentMarkedTest SetDocumentMarkedTest(DocumentMarkedTest test)
{
    return std::exchange(Installed().documentMarked, std::move(test));
}

PreviewCacheClearer SetPreviewCacheClearer(PreviewCacheClearer clear)
{
    return std::exchange(Installed().clearPreviews, std::move(clear));
}

SourcePageCounter SetSourcePageCounter(SourcePageCounter counter)
{
    return std::exchange(Installed().countSourcePages, std::move(counter));
}

PagesChecker SetPagesChecker(PagesChecker checker)
{
    return std::exchange(Installed().checkPages, std::move(checker));
}

PagesRefresher SetPagesRefresher(PagesRefresher refresher)
{
    return std::exchange(Installed().refreshPages, std::move(refresher));
}

SourceOpener SetSourceOpener(SourceOpener opener)
{
    return std::exchange(Installed().openSource, std::move(opener));
}

StripPageReader SetStripPageReader(StripPageReader reader)
{
    return std::exchange(Installed().readStripPage, std::move(reader));
}

StripPageCounter SetStripPageCounter(StripPageCounter counter)
{
    return std::exchange(Installed().countStripPages, std::move(counter));
}

MissingFileChooser SetMissingFileChooser(MissingFileChooser chooser)
{
    return std::exchange(Installed().chooseFile, std::move(chooser));
}

CurrentUnitSource SetCurrentUnitSource(CurrentUnitSource source)
{
    return std::exchange(Installed().currentUnit, std::move(source));
}

bool IsHostDocumentMarked(const wxString& path)
{
    const DocumentMarkedTest& test = Installed().documentMarked;
    return test && test(path);
}

void ClearPreviewCache()
{
    if (Installed().clearPreviews)
        Installed().clearPreviews();
}

void RequestSourcePageCounts(SourceFileRegistry& registry)
{
    if (Installed().countSourcePages)
        Installed().countSourcePages(registry);
}

bool RequestCheckPages(PageSources& sources, SourceFileRegistry& registry, LengthUnit unit)
{
    const PagesChecker& check = Installed().checkPages;
    return check && check(sources, registry, unit);
}

void RequestRefreshPages(PageSources& sources, SourceFileRegistry& registry, LengthUnit unit)
{
    if (Installed().refreshPages)
        Installed().refreshPages(sources, registry, unit);
}

void RequestOpenSource(const wxString& path, PageSources& sources, int groupId, std::vector<int>* usageKeys,
                       LengthUnit unit, SourceFileRegistry& registry, int firstPage, int insertAt)
{
    if (Installed().openSource)
        Installed().openSource(path, sources, groupId, usageKeys, unit, registry, firstPage, insertAt);
}

void RequestReadStripPage(const wxString& path, MarkStrip& strip, SourceFileRegistry& registry, LengthUnit unit)
{
    if (Installed().readStripPage)
        Installed().readStripPage(path, strip, registry, unit);
}

void RequestStripPageCount(MarkStrip& strip, SourceFileRegistry& registry)
{
    if (Installed().countStripPages)
        Installed().countStripPages(strip, registry);
}

FileChoice ChooseMissingFile(const wxString& missingPath, wxString& chosenPath)
{
    const MissingFileChooser& choose = Installed().chooseFile;
    return choose ? choose(missingPath, chosenPath) : FileChoice::Unavailable;
}

LengthUnit GetCurrentLengthUnit()
{
    const CurrentUnitSource& source = Installed().currentUnit;
    return source ? source() : kUnitMillimetre;
}

int CountPagesOf(const wxString& path)
{
    SourceFileRegistry single;
    single.Add(path, 0);
    if (single.GetCount() == 0)
        return -1;
    RequestSourcePageCounts(single);
    return single.GetPageCount(0);
}

} // namespace HostLink
