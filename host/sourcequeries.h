#pragma once

#include <wx/string.h>

#include "foundation/lengthunit.h"

class MarkStrip;
class PageSources;
class PdfRequest;
class SourceFileRegistry;
class SourcePage;

// Requests that bring the job's record of its source files up to date on the host thread.
// Each answers 2004, whatever happened, so the waiting GUI thread always resumes.
namespace PdfEngine {

void RefreshAllPages(PdfRequest* request);   // 2033
void CountSourcePages(PdfRequest* request);  // 2034
void CheckAllPages(PdfRequest* request);     // 2035
void ReadStripPage(PdfRequest* request);     // 2037
void RegisterStripFile(PdfRequest* request); // 2040

// Brings one page up to date with its file; false, leaving it unchanged, when it cannot.
bool RefreshPage(SourcePage& page, LengthUnit unit);
// Whether the page's stored PDF boxes still equal its file's; renews its inks when they do.
bool PageMatchesFile(SourcePage& page, LengthUnit unit);
// Registers the file of every page with its page count.
void RegisterSourceFiles(SourceFileRegistry& registry, const PageSources& pageSources);
// Sets the strip from page 1 of the file; its page count, 0 when it cannot be read.
int ReadStripFirstPage(const wxString& path, LengthUnit unit, MarkStrip& markStrip);

} // namespace PdfEngine
