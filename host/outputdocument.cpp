#include <algorithm>

#include "foundation/langtext.h"
#include "host/engineframe.h"
#include "host/enginestate.h"
#include "host/generationstate.h"
#include "host/hostevents.h"
#include "host/markengine.h"
#include "host/outputengine.h"
#include "host/pdfengine.h"
#include "host/pdfrequest.h"
#include "host/threadevents.h"

namespace {

constexpr std::size_t kMaxCollected = 4;
const wxString kMore = "...";
const wxString kViewerSuffix = " - Adobe Acrobat";
// A folder holding a thousand PDFs of one name is already past what anyone looks through.
constexpr int kMostNumberedNames = 999;

// Up to three distinct values, then "..." as the fourth, then nothing more.
void Collect(std::vector<wxString>& values, const wxString& value)
{
    if (values.size() >= kMaxCollected || std::find(values.begin(), values.end(), value) != values.end())
        return;
    values.push_back(values.size() == kMaxCollected - 1 ? kMore : value);
}

wxString Joined(const std::vector<wxString>& values)
{
    wxString out;
    for (std::size_t i = 0; i < values.size(); ++i)
        out += (i ? ", " : "") + values[i];
    return out;
}

bool HasTitle(const std::vector<wxString>& titles, const wxString& name)
{
    return std::any_of(titles.begin(), titles.end(),
                       [&](const wxString& title) { return title.CmpNoCase(name) == 0; });
}

wxString NumberedName(const wxString& name, int n)
{
    const int dot = name.Find('.', true);
    if (dot == wxNOT_FOUND)
        return name + wxString::Format("_%i", n);
    return name.Left(dot) + wxString::Format("_%i.", n) + name.Mid(dot + 1);
}

void ClearPerDocumentState()
{
    PdfEngine::EngineState& engine = PdfEngine::Engine();
    engine.creatorTools.clear();
    engine.producers.clear();
}

void ShowOutput(PdfRequest* request)
{
    PdfEngine::EngineState& engine = PdfEngine::Engine();
    PdfEngine::WriteXmpMetadata(engine.outputDocument);
    wxString name = request ? request->path : wxString();
    PdfEngine::MakeFreeOutputName(name);
    // Writing a large document takes seconds: the user's Cancel meanwhile stops the save, and
    // nothing is written under the name (none is shown then).
    ViewerDocument shown;
    try {
        shown = PdfEngine::View().OpenDocumentInNewWindow(engine.outputDocument, name,
                                                          &HostBridge::IsGenerationCancelled);
    } catch (const HostError&) {
        // The viewer keeps the window of a failed save, but no file took the name.
        engine.unsavedOutputNames.push_back(name);
        throw;
    }
    if (shown) {
        HostBridge::SetHostWindows(0, PdfEngine::View().ViewerDocumentWindow(shown));
        // The result box names the file, and "Show the PDF" shows it; without this the box
        // says that no PDF was saved.
        PostThreadEvent(kEventOutputShown, PdfEngine::View().ViewerDocumentFile(shown));
    }
    // The viewer holds the document now; the engine gives up its own hold.
    const Document output = engine.outputDocument;
    engine.outputDocument = Document();
    PdfEngine::Model().CloseDocument(output);
}

} // namespace

namespace PdfEngine {

const wxString kProducerName = "Trovane duzudid";

void DiscardOutputDocument()
{
    ReleaseOutputPage();
    EngineState& engine = Engine();
    const Document document = engine.outputDocument;
    engine.outputDocument = Document();
    if (!document)
        return;
    CloseReadDocuments(document);
    Framed([&] { Model().DiscardDocument(document); });
}

void BeginOutput(PdfRequest*)
{
    EngineState& engine = Engine();
    engine.separationCache.Clear();
    ClearPerDocumentState();
    CloseReadDocuments();
    engine.copier.ResetCaches();
    CloseGenerationSources();
    engine.generating = true;
    UnregisterNotifications();
    ReleaseFonts();
    // An unfinished document of an earlier run is never left behind.
    DiscardOutputDocument();
    Framed([&] {
        engine.copier.ReleaseAll();
        engine.outputDocument = Model().CreateDocument();
    });
}

void FinishOutput(PdfRequest* request)
{
    EngineState& engine = Engine();
    const ErrorWatch watch;
    const bool noPage = FinishSheetPage();
    engine.copier.ReleaseAll();
    engine.separationCache.Clear();
    // A last page that failed to finish would reach the viewer half made, as would a
    // document whose hand-over failed.
    const bool complete = !noPage && engine.outputDocument && !watch.SawErrors();
    if (HostBridge::IsGenerationCancelled() || !complete) {
        ReleaseFonts();
        DiscardOutputDocument();
    } else {
        EmbedUsedFonts();
        if (!Framed([&] { ShowOutput(request); }))
            DiscardOutputDocument();
    }
    engine.outputDocument = Document();
    engine.copier.ResetCaches();
    CloseGenerationSources();
    PostThreadEvent(kEventOutputFinished, request ? request->tag : 0, wxString());
}

void CollectDocumentInfo(Document document)
{
    EngineState& engine = Engine();
    if (engine.creatorTools.size() < kMaxCollected)
        Collect(engine.creatorTools, Metadata().GetXmpProperty(document, kXmpBasicNamespace, "CreatorTool"));
    if (engine.producers.size() >= kMaxCollected)
        return;
    wxString producer = Metadata().GetXmpProperty(document, kXmpPdfNamespace, "Producer");
    if (producer.StartsWith(kProducerName, &producer))
        producer.StartsWith(": ", &producer);
    Collect(engine.producers, producer);
}

void WriteXmpMetadata(Document document)
{
    const EngineState& engine = Engine();
    Metadata().SetXmpProperty(document, kXmpBasicNamespace, "xap", "CreatorTool", Joined(engine.creatorTools));
    const wxString producers = Joined(engine.producers);
    const wxString producer = producers.empty() ? kProducerName : kProducerName + ": " + producers;
    Metadata().SetXmpProperty(document, kXmpPdfNamespace, "pdf", "Producer", producer);
}

std::vector<wxString> CollectWindowTitles()
{
    std::vector<wxString> titles;
    for (const ViewerDocument document : View().ViewerDocuments()) {
        wxString title = View().ViewerDocumentTitle(document);
        const int suffix = title.Find(kViewerSuffix);
        if (suffix != wxNOT_FOUND)
            title = title.Left(suffix);
        if (!title.empty() && !HasTitle(titles, title) && !HasTitle(Engine().unsavedOutputNames, title))
            titles.push_back(title);
    }
    return titles;
}

// A name is taken by a window's title, or by a file that a viewer saving what it shows would
// have to save beside: the name chosen here is the file's, one number added at most. A window
// whose save failed takes none: a name is taken only by a file saved.
void MakeFreeOutputName(wxString& name)
{
    const std::vector<wxString> titles = CollectWindowTitles();
    const auto taken = [&titles](const wxString& candidate) {
        return HasTitle(titles, candidate) || View().IsSaveNameTaken(candidate);
    };
    if (!taken(name))
        return;
    for (int n = 1; n <= kMostNumberedNames; ++n) {
        const wxString candidate = NumberedName(name, n);
        if (!taken(candidate)) {
            name = candidate;
            return;
        }
    }
    wxString text = LangText("MSG/NOFREENAME");
    text.Replace("%last", NumberedName(name, kMostNumberedNames));
    text.Replace("%name", name);
    throw HostError(kHostErrorFile, text.utf8_string());
}

} // namespace PdfEngine
