#pragma once

#include <functional>
#include <vector>

#include <wx/string.h>

#include "foundation/lengthunit.h"

class MarkStrip;
class PageSources;
class SourceFileRegistry;

// What the model needs of the host bridge, which sits above it: the bridge installs these.
// Until it does, no document counts as changed in the host, there are no previews to drop,
// requests to the host do nothing and no file dialog can be shown.
namespace HostLink {

using DocumentMarkedTest = std::function<bool(const wxString& path)>;
using PreviewCacheClearer = std::function<void()>;
using SourcePageCounter = std::function<void(SourceFileRegistry& registry)>;
using PagesChecker = std::function<bool(PageSources& sources, SourceFileRegistry& registry, LengthUnit unit)>;
using PagesRefresher = std::function<void(PageSources& sources, SourceFileRegistry& registry, LengthUnit unit)>;
using SourceOpener = std::function<void(const wxString& path, PageSources& sources, int groupId,
                                        std::vector<int>* usageKeys, LengthUnit unit, SourceFileRegistry& registry,
                                        int firstPage, int insertAt)>;
using StripPageReader =
    std::function<void(const wxString& path, MarkStrip& strip, SourceFileRegistry& registry, LengthUnit unit)>;
using StripPageCounter = std::function<void(MarkStrip& strip, SourceFileRegistry& registry)>;
using CurrentUnitSource = std::function<LengthUnit()>;

// The file dialog that replaces a missing file. Unavailable when it cannot be shown now
// (the bridge is busy with another modal window): the caller treats that as a cancellation.
enum class FileChoice { Chosen, Declined, Unavailable };
using MissingFileChooser = std::function<FileChoice(const wxString& missingPath, wxString& chosenPath)>;

// Each returns the one it replaces.
DocumentMarkedTest SetDocumentMarkedTest(DocumentMarkedTest test);
PreviewCacheClearer SetPreviewCacheClearer(PreviewCacheClearer clear);
SourcePageCounter SetSourcePageCounter(SourcePageCounter counter);
PagesChecker SetPagesChecker(PagesChecker checker);
PagesRefresher SetPagesRefresher(PagesRefresher refresher);
SourceOpener SetSourceOpener(SourceOpener opener);
StripPageReader SetStripPageReader(StripPageReader reader);
StripPageCounter SetStripPageCounter(StripPageCounter counter);
MissingFileChooser SetMissingFileChooser(MissingFileChooser chooser);
CurrentUnitSource SetCurrentUnitSource(CurrentUnitSource source);

// Whether the host reported the document at the path as changed.
bool IsHostDocumentMarked(const wxString& path);

// Drops every page preview that no window uses.
void ClearPreviewCache();

// The host opens every registered file and stores its page count, -1 when it cannot.
void RequestSourcePageCounts(SourceFileRegistry& registry);
// True when every page's PDF boxes still match its file; false without a host.
bool RequestCheckPages(PageSources& sources, SourceFileRegistry& registry, LengthUnit unit);
void RequestRefreshPages(PageSources& sources, SourceFileRegistry& registry, LengthUnit unit);
// Reads the file's pages after firstPage into the group from insertAt on (appends when negative).
void RequestOpenSource(const wxString& path, PageSources& sources, int groupId, std::vector<int>* usageKeys,
                       LengthUnit unit, SourceFileRegistry& registry, int firstPage, int insertAt);
// An empty path reads the document the host has open.
void RequestReadStripPage(const wxString& path, MarkStrip& strip, SourceFileRegistry& registry, LengthUnit unit);
void RequestStripPageCount(MarkStrip& strip, SourceFileRegistry& registry);
FileChoice ChooseMissingFile(const wxString& missingPath, wxString& chosenPath);
// The length unit the host's readers work in; millimetres until the bridge says otherwise.
LengthUnit GetCurrentLengthUnit();

// The host's page count of one file registered on its own; -1 when it cannot be opened.
int CountPagesOf(const wxString& path);

} // namespace HostLink
