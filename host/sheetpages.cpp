#include <algorithm>
#include <optional>

#include "foundation/fixedrect.h"
#include "host/engineframe.h"
#include "host/enginestate.h"
#include "host/markengine.h"
#include "host/outputengine.h"
#include "host/pdfrequest.h"

namespace {

// A rectangle of the sheet (y down from its top edge) as a page box (y up), cut to the sheet:
// a page box reaches no further than the page's MediaBox. None when nothing of it is on the
// sheet; the reader then takes the page itself, as for a box never written.
std::optional<PdfBox> SheetBox(const DRect& rect, Fixed sheetWidth, Fixed sheetHeight, LengthUnit unit)
{
    const Fixed left = std::max<Fixed>(0, UnitToFixed(rect.GetX(), unit));
    const Fixed right = std::min(sheetWidth, UnitToFixed(rect.GetX() + rect.GetWidth(), unit));
    const Fixed top = std::min(sheetHeight, sheetHeight - UnitToFixed(rect.GetY(), unit));
    const Fixed bottom = std::max<Fixed>(0, sheetHeight - UnitToFixed(rect.GetY() + rect.GetHeight(), unit));
    if (right <= left || top <= bottom)
        return std::nullopt;
    return PdfBox{PdfEngine::FixedToPoints(left), PdfEngine::FixedToPoints(bottom), PdfEngine::FixedToPoints(right),
                  PdfEngine::FixedToPoints(top)};
}

} // namespace

namespace PdfEngine {

void ReleaseOutputPage()
{
    ReleasePageTexts();
    EngineState& engine = Engine();
    const PageContent content = engine.pageContent;
    const Page page = engine.currentPage;
    engine.pageContent = PageContent();
    engine.currentPage = Page();
    if (content)
        Framed([&] { Content().ReleasePageContent(content); });
    if (page)
        Framed([&] { Model().ReleasePage(page); });
}

bool FinishSheetPage()
{
    EngineState& engine = Engine();
    if (!engine.currentPage)
        return true;
    Framed([&] {
        if (engine.pageContent) {
            // Texts stand above every form and path of their page.
            AddPageTexts();
            Content().WriteBackPageContent(engine.pageContent);
        }
        Model().NotifyPageContentsChanged(engine.currentPage);
    });
    ReleaseOutputPage();
    return false;
}

void BeginSheetPage(PdfRequest* request)
{
    FinishSheetPage();
    EngineState& engine = Engine();
    if (!request || !engine.outputDocument)
        return;
    Framed([&] {
        const LengthUnit unit = request->unit;
        const Fixed width = UnitToFixed(request->rect.GetWidth(), unit);
        const Fixed height = UnitToFixed(request->rect.GetHeight(), unit);
        engine.sheetHeight = request->rect.GetHeight();
        const std::optional<PdfBox> trim = SheetBox(request->trimRect, width, height, unit);
        const std::optional<PdfBox> bleed = SheetBox(request->bleedRect, width, height, unit);
        const int count = Model().PageCount(engine.outputDocument);
        engine.currentPage = Model().CreatePage(engine.outputDocument, count - 1,
                                                PdfBox{0, 0, PdfEngine::FixedToPoints(width), PdfEngine::FixedToPoints(height)});
        if (trim)
            Model().SetPageBox(engine.currentPage, "TrimBox", *trim);
        if (bleed)
            Model().SetPageBox(engine.currentPage, "BleedBox", *bleed);
        engine.pageContent = Content().AcquirePageContent(engine.currentPage);
    });
}

} // namespace PdfEngine
