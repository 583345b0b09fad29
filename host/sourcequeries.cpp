#include "host/sourcequeries.h"

#include "host/enginestate.h"
#include "host/engineframe.h"
#include "host/pdfengine.h"
#include "host/pdfrequest.h"
#include "host/sourcereader.h"
#include "model/markstrip.h"
#include "model/pagesources.h"
#include "model/sourcefileregistry.h"
#include "model/sourcepage.h"

namespace {

// Visits every page: groups in the order of their ids' positions, pages in group order.
// The visitor returns false to stop.
template <class Visitor>
bool VisitPages(PageSources& pageSources, Visitor&& visit)
{
    for (int g = 0; g < pageSources.GetGroupCount(); ++g) {
        PageGroup& group = pageSources.GetGroup(pageSources.GetGroupIdAt(g));
        for (int p = 0; p < group.GetCount(); ++p) {
            if (!visit(group.GetPage(p)))
                return false;
        }
    }
    return true;
}

// The page's own description in its file; false when the file or the page cannot be read.
// A host failure is reported and ends the reading of this page only.
bool ReadPageOfFile(const SourcePage& page, LengthUnit unit, PdfPageDescription& description)
{
    if (page.GetPageNumber() < 1)
        return false;
    const Document document = PdfEngine::OpenSourceDocument(page.GetFileName());
    bool read = false;
    return document && PdfEngine::ReadFramed(document, [&] {
        read = PdfEngine::ReadPageBoxes(document, page.GetPageNumber() - 1, unit, description);
    }) && read;
}

bool BoxesMatch(const SourcePage& page, const PdfPageDescription& read)
{
    return page.GetPdfTrimBox() == read.pdfTrimBox && page.GetPdfBleed() == read.pdfBleed
           && page.GetPdfMediaBox() == read.pdfMediaBox;
}

// The file's page count; -1 when it cannot be opened or counted.
int PageCountOrMinusOne(const wxString& path)
{
    const Document document = PdfEngine::OpenSourceDocument(path);
    int count = -1;
    if (document)
        PdfEngine::ReadFramed(document, [&] { count = PdfEngine::Model().PageCount(document); });
    return count;
}

} // namespace

namespace PdfEngine {

bool PageMatchesFile(SourcePage& page, LengthUnit unit)
{
    if (page.IsBlank())
        return true;
    PdfPageDescription read;
    if (!ReadPageOfFile(page, unit, read) || !BoxesMatch(page, read))
        return false;
    page.SetColourants(read.colourants);
    return true;
}

// Read once: a page whose boxes still match only gets its inks renewed.
bool RefreshPage(SourcePage& page, LengthUnit unit)
{
    PdfPageDescription read;
    if (page.IsBlank() || !ReadPageOfFile(page, unit, read))
        return false;
    if (BoxesMatch(page, read)) {
        page.SetColourants(read.colourants);
        return true;
    }
    page.SetPdfTrimBox(read.pdfTrimBox);
    page.SetPdfBleed(read.pdfBleed);
    page.SetPdfMediaBox(read.pdfMediaBox);
    page.SetBleed(read.bleed);
    page.SetSourceBleed(read.bleed);
    page.SetTrimBox(read.trimBox);
    page.SetColourants(read.colourants);
    return true;
}

void RegisterSourceFiles(SourceFileRegistry& registry, const PageSources& pageSources)
{
    for (int g = 0; g < pageSources.GetGroupCount(); ++g) {
        const PageGroup& group = pageSources.GetGroup(pageSources.GetGroupIdAt(g));
        for (int p = 0; p < group.GetCount(); ++p) {
            const wxString& path = group.GetPage(p).GetFileName();
            if (path.empty())
                continue;
            const int count = PageCountOrMinusOne(path);
            if (count >= 0)
                registry.Add(path, count);
        }
    }
}

void RefreshAllPages(PdfRequest* request)
{
    const bool executed = request && request->pageSources && request->registry && FramedWithoutErrors([&] {
        PageSources& pageSources = *request->pageSources;
        pageSources.SetSourcesValid(true);
        // Each page on its own: a page that fails keeps its values and the pass goes on.
        VisitPages(pageSources, [&](SourcePage& page) {
            Framed([&] { RefreshPage(page, request->unit); });
            return true;
        });
        request->registry->Clear();
        RegisterSourceFiles(*request->registry, pageSources);
    });
    AnswerWaitingRequest(request, executed);
}

void CountSourcePages(PdfRequest* request)
{
    const bool executed = request && request->registry && FramedWithoutErrors([&] {
        SourceFileRegistry& registry = *request->registry;
        // Each entry on its own: one that fails counts -1 and the pass goes on.
        for (int i = 0; i < registry.GetCount(); ++i) {
            int count = -1;
            Framed([&] { count = PageCountOrMinusOne(registry.GetPath(i)); });
            registry.SetPageCountAndStampAt(count, i);
        }
    });
    AnswerWaitingRequest(request, executed);
}

void CheckAllPages(PdfRequest* request)
{
    bool allMatch = false;
    const bool executed = request && request->pageSources && FramedWithoutErrors([&] {
        allMatch = VisitPages(*request->pageSources,
                              [&](SourcePage& page) { return PageMatchesFile(page, request->unit); });
    });
    if (request && request->result)
        *request->result = executed && allMatch;
    AnswerWaitingRequest(request, executed);
}

int ReadStripFirstPage(const wxString& path, LengthUnit unit, MarkStrip& markStrip)
{
    const Document document = OpenSourceOrActive(path);
    if (!document)
        return 0;
    int count = 0;
    ReadFramed(document, [&] {
        const wxString docPath = DocumentPathOrRefuse(document);
        PdfPageDescription read;
        if (!ReadPageBoxes(document, 0, unit, read))
            return;
        const int pages = Model().PageCount(document);
        markStrip.Set(docPath, read.bleed, read.trimBox, read.pdfTrimBox, read.pdfMediaBox, 1, 0);
        count = pages;
    });
    return count;
}

void ReadStripPage(PdfRequest* request)
{
    const bool executed = request && request->markStrip && request->registry && FramedWithoutErrors([&] {
        const int count = ReadStripFirstPage(request->path, request->unit, *request->markStrip);
        // Under the request's own path: a strip read from the active document is not registered.
        if (count != 0)
            request->registry->Add(request->path, count);
    });
    AnswerWaitingRequest(request, executed);
}

void RegisterStripFile(PdfRequest* request)
{
    const bool executed = request && request->markStrip && request->registry && FramedWithoutErrors([&] {
        const wxString path = request->markStrip->GetFileName();
        if (path.empty())
            return;
        const int count = PageCountOrMinusOne(path);
        if (count >= 0)
            request->registry->Add(path, count);
    });
    AnswerWaitingRequest(request, executed);
}

} // namespace PdfEngine
