#pragma once

#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "host/coscopier.h"
#include "host/keyedmaps.h"
#include "host/separationcache.h"
#include "platform/pdfhost/hostapi.h"

class PdfRequest;

// What the PDF engine keeps between requests. Host thread only, so nothing here is locked.
// Shared by the engine's units; nothing outside the engine includes it.
namespace PdfEngine {

// A document opened for reading; the key is the canonical path, compared exactly. The size
// and last-write time of the file as it was read tell whether the file has changed since.
struct ReadDocument {
    wxString key;
    Document document;
    std::int64_t size = 0;
    std::int64_t lastWriteTime = 0;
};

// A document opened for placing its pages, with what it was like when the engine opened it,
// so that closing it never hides a change that someone else made meanwhile.
struct GenerationSource {
    wxString key;
    Document document;
    bool wasModified = false;
    std::uint64_t changeCount = 0;
    // The path as the job names it: every page placed names it so, and the key costs a walk
    // through the file system.
    wxString path;
};

struct EngineState {
    HostServices host;
    Document outputDocument;
    Page currentPage;
    // The editable content of currentPage.
    PageContent pageContent;
    // Height of the current sheet in the unit of the request that began it; y of later
    // requests is turned upward with it.
    double sheetHeight = 0;
    bool generating = false;
    // The text objects of the current page, one per text block (a slot may be empty), and
    // the font of each block (empty until its first run).
    std::vector<TextObject> textElements;
    std::vector<ContentFont> textFonts;
    // The font cache of the output document: each system font used so far, the document
    // font made of it, how it is embedded and whether a finished page used it.
    std::vector<SystemFont> systemFonts;
    std::vector<ContentFont> fonts;
    std::vector<FontEmbedding> fontEmbedModes;
    std::vector<bool> fontUsed;
    SeparationCache separationCache;
    CosCopier copier;
    // Creator tools and producers of the placed documents, for the output's metadata.
    std::vector<wxString> creatorTools;
    std::vector<wxString> producers;
    // Titles of the viewer's windows whose save failed: they take no name from a later output.
    std::vector<wxString> unsavedOutputNames;
    std::vector<ReadDocument> readDocuments;
    std::vector<GenerationSource> generationSources;
    // Per source file, the pages whose form was copied in depth.
    StringIntListMap placedPages;
    // The engine's registrations for notifications 34, 24 and 108, in that order.
    HostCallback notifications[3];
};

EngineState& Engine();

// The host's services; each throws HostError when the host has not handed it over, so a
// handler without a host ends in its frame like any other host failure.
CoreServices& Core();
AcroViewServices& View();
PdfModelServices& Model();
CosServices& Cos();
MetadataServices& Metadata();
PageContentServices& Content();
ColourSpaceServices& ColourSpaces();
SystemFontServices& SystemFonts();
DocumentFontServices& Fonts();
TextObjectServices& TextObjects();

// Answers a waiting request with 2004. When it could not be executed (a host failure, no
// record), the waiting call learns that its results are not valid.
void AnswerWaitingRequest(const PdfRequest* request, bool executed);

} // namespace PdfEngine
