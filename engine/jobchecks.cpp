// The job checks: what is wrong or worth knowing about an imposition, as messages for the
// check palette. They run on the check thread against a detached copy of the job, so they
// only read the imposition, its job and the language table.

#include <algorithm>

#include <wx/string.h>

#include "engine/impo.h"
#include "foundation/langtext.h"
#include "foundation/lengthunit.h"
#include "foundation/numbertext.h"
#include "model/checkresults.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"

namespace {

wxString Text(const char* key)
{
    return LangText(key);
}

// "<first><count><second>", the form of every counted message.
wxString CountText(const char* firstKey, int count, const char* secondKey)
{
    return wxString::Format("%s%i%s", Text(firstKey), count, Text(secondKey));
}

wxString SizeText(const DSize& size, LengthUnit unit)
{
    return FormatDecimal(size.GetWidth(), 3) + " x " + FormatDecimal(size.GetHeight(), 3) +
           GetUnitSuffix(unit);
}

// Whether a side that passes the filter shows the page of the group; later tells whether
// one shows a higher page of it. The first sideCount sides of each position are searched.
template <typename SideFilter>
bool FindShownPage(const Impo& impo, int sideCount, int pageIndex, int groupId, bool& later,
                   SideFilter passes)
{
    // Reset on entry, so callers can reuse one variable from call to call. It means something only
    // when the result is false: a match returns at once, and whether a higher page was met before
    // it depends on the order of the positions.
    later = false;
    for (const SheetPosition& position : impo.positions) {
        for (int s = 0; s < sideCount; ++s) {
            const bool side = s == 1;
            // Group and filter are tested before the page number, so a higher page of another
            // group, or one on a side the filter rejects, does not set later.
            if (position.GetPageSource(side) != groupId || !passes(position, side))
                continue;
            if (position.GetPageIndex(side) == pageIndex)
                return true;
            if (position.GetPageIndex(side) > pageIndex)
                later = true;
        }
    }
    return false;
}

// Compares only the left and top of the first position and the right and bottom of the last. That
// stands for the whole grid as long as the positions are stored row by row from the top left.
// There has to be at least one position, as front() and back() are undefined on an empty vector.
bool PositionsOutsideSheet(const Impo& impo)
{
    const DRect& first = impo.positions.front().GetRect();
    const DRect& last = impo.positions.back().GetRect();
    const DRect& sheet = impo.sheetRect;
    return FuzzyLess(first.GetX(), sheet.GetX()) || FuzzyLess(first.GetY(), sheet.GetY()) ||
           FuzzyGreater(last.GetRight(), sheet.GetRight()) ||
           FuzzyGreater(last.GetBottom(), sheet.GetBottom());
}

} // namespace

// Keeps texts and kinds parallel: entry n of one belongs to entry n of the other, so both grow
// together. A text already listed, compared without regard to case, is dropped along with its new
// kind, so the first kind given to a text stays. This lets the checks report the same finding from
// inside a loop and still list it once.
void Impo::AddCheckMessage(std::vector<wxString>& texts, std::vector<int>& kinds,
                           const wxString& text, int kind)
{
    const bool listed = std::any_of(texts.begin(), texts.end(),
                                    [&text](const wxString& held) { return held.IsSameAs(text, false); });
    if (listed)
        return;
    texts.push_back(text);
    kinds.push_back(kind);
}

bool Impo::IsPageShown(int pageIndex, int groupId, bool& later) const
{
    const auto anySide = [](const SheetPosition&, bool) { return true; };
    return FindShownPage(*this, SideCount(), pageIndex, groupId, later, anySide);
}

// Like IsPageShown, but a side counts only if it is numbered from the requested end. later is
// limited in the same way, so a higher page counted from the other end does not make a missing
// page look skipped.
bool Impo::IsPageShownFromEnd(int pageIndex, int groupId, bool fromEnd, bool& later) const
{
    const auto sameEnd = [this, fromEnd](const SheetPosition& position, bool side) {
        return position.IsFromEnd(side, kind) == fromEnd;
    };
    return FindShownPage(*this, SideCount(), pageIndex, groupId, later, sameEnd);
}

// Looks for another side with the same page number, group and counting end. Only the side asked
// about is left out, so the back of a position can duplicate its own front. The same number
// counted from the start and from the end makes two different references.
bool Impo::HasDuplicateReference(const SheetPosition& position, int positionIndex, bool side) const
{
    const int pageIndex = position.GetPageIndex(side);
    const int groupId = position.GetPageSource(side);
    const bool fromEnd = position.IsFromEnd(side, kind);
    for (int j = 0; j < GetPositionCount(); ++j) {
        const SheetPosition& other = positions[static_cast<std::size_t>(j)];
        for (int s = 0; s < SideCount(); ++s) {
            const bool otherSide = s == 1;
            if (j == positionIndex && otherSide == side)
                continue;
            if (other.GetPageIndex(otherSide) == pageIndex && other.GetPageSource(otherSide) == groupId &&
                other.IsFromEnd(otherSide, kind) == fromEnd)
                return true;
        }
    }
    return false;
}

void Impo::CheckPositions(std::vector<wxString>& texts, std::vector<int>& kinds,
                          const PageSources& sources) const
{
    if (sheetCount < 1 || assignment.GetSheetCount() < 1)
        AddCheckMessage(texts, kinds, Text("CHECKMESS/BLANK"), kCheckWarning);

    // Counts sides over all assigned sheets: one position left empty on the front and back of
    // three sheets adds 6. Sheets are numbered from 1, positions from 0.
    int emptySides = 0;
    for (int sheet = 1; sheet <= assignment.GetSheetCount(); ++sheet)
        for (int p = 0; p < GetPositionCount(); ++p)
            for (int s = 0; s < SideCount(); ++s)
                if (assignment.GetPageIndex(sheet, p, s == 1) < 0)
                    ++emptySides;
    if (emptySides > 0)
        AddCheckMessage(texts, kinds, CountText("CHECKMESS/FREEPOS1", emptySides, "CHECKMESS/FREEPOS2"),
                        kCheckWarning);

    if (unplacedPageCount > 0) {
        wxString text = CountText("CHECKMESS/LOSSPAGES1", unplacedPageCount, "CHECKMESS/LOSSPAGES2");
        // The extra text is added only where repetition is in force. A booklet ignores the repeat
        // settings, and for a cut stack repeatFill does not count, though a repeatCount above 1
        // does.
        const bool repeats = repeatOn && kind != kKindBooklet &&
                             (repeatCount > 1 || (repeatFill && kind != kKindCutStack));
        if (repeats)
            text += Text("CHECKMESS/LOSSPAGESREPEAT");
        AddCheckMessage(texts, kinds, text, kCheckWarning);
    }

    // Tests the page references of the positions themselves, not the sheet assignment counted
    // above, so both messages can appear together.
    const bool freePosition = std::any_of(positions.begin(), positions.end(), [this](const SheetPosition& p) {
        return p.GetPageIndex(false) < 0 || (!oneSided && p.GetPageIndex(true) < 0);
    });
    if (freePosition)
        AddCheckMessage(texts, kinds, Text("CHECKMESS/FREEPOS"), kCheckWarning);

    int balance = 0; // booklets: pages from the start against pages from the end, over all groups
    for (int g = 0; g < sources.GetGroupCount(); ++g) {
        const int groupId = sources.GetGroupIdAt(g);
        bool later = false;
        if (kind != kKindBooklet) {
            // Walks up from page 0 to the first page that no position shows; later then comes from
            // that last, failing call. With pages 0, 1 and 3 shown it stops at 2 with later true,
            // a skipped page. With 0, 1 and 2 it stops at 3 with later false.
            int i = 0;
            while (IsPageShown(i, groupId, later))
                ++i;
            if (later)
                AddCheckMessage(texts, kinds, Text("CHECKMESS/SKIPPAGES"), kCheckWarning);
            continue;
        }
        bool stop = false;
        // Both ends are scanned in step, and a page shown at both cancels out in balance. A
        // missing page with higher ones beyond it is reported and the scan goes on; one with
        // nothing beyond it, at either end, makes this round the last. Pages 0 and 1 from the
        // start against page 0 from the end leave a balance of 1.
        for (int i = 0; !stop; ++i) {
            for (bool fromEnd : {false, true}) {
                if (IsPageShownFromEnd(i, groupId, fromEnd, later))
                    balance += fromEnd ? -1 : 1;
                else if (later)
                    AddCheckMessage(texts, kinds, Text("CHECKMESS/SKIPPAGES"), kCheckError);
                else
                    stop = true;
            }
        }
        if (balance != 0)
            AddCheckMessage(texts, kinds, Text("CHECKMESS/ERRCOUNTPOS"), kCheckError);
    }
}

void Impo::CheckPages(std::vector<wxString>& texts, std::vector<int>& kinds,
                      const PageSources& sources) const
{
    bool duplicate = false;
    for (int i = 0; i < GetPositionCount() && !duplicate; ++i)
        for (int s = 0; s < SideCount() && !duplicate; ++s)
            duplicate = HasDuplicateReference(positions[static_cast<std::size_t>(i)], i, s == 1);

    const int usageKey = GetUsageKey();
    int groupCount = 0;
    int pageTotal = 0;
    bool pageRepeat = false;
    bool pageScale = false;
    for (int g = 0; g < sources.GetGroupCount(); ++g) {
        const int groupId = sources.GetGroupIdAt(g);
        const int pages = sources.CountPagesInView(groupId, usageKey);
        if (pages > 0)
            ++groupCount;
        pageTotal += pages;
        int repeat = 0;
        for (int v = 0; sources.GetPageRepeat(groupId, usageKey, v, repeat); ++v) {
            if (repeat > 0)
                pageRepeat = true;
            double factor = 1.0;
            const int mode = sources.GetPageScale(groupId, usageKey, v, factor);
            if (mode == kScaleAsImposition)
                continue;
            pageScale = true;
            // A page's own mode clashes when the imposition fits and the page does not, when it
            // fills and the page does not, or when both use a factor and the two differ. With a
            // userScale of 0.8 an own factor of 0.8 passes and 0.5 is mixed. The factors are
            // compared exactly, without a tolerance.
            const bool mixed = (mode != kScaleFit && scaleToFit) || (mode != kScaleFill && scaleToFill) ||
                               (mode == kScaleOwnFactor && !scaleToFit && !scaleToFill && factor != userScale);
            if (scaleOn && mixed)
                AddCheckMessage(texts, kinds, Text("CHECKMESS/MIXEDSCALE"), kCheckWarning);
        }
    }

    const wxString pagesText =
        groupCount > 1 ? wxString::Format("%s%i%s%i%s", Text("CHECKMESS/PAGESCOUNT"), pageTotal,
                                          Text("CHECKMESS/GROUPCOUNT1"), groupCount, Text("CHECKMESS/GROUPCOUNT2"))
                       : wxString::Format("%s%i", Text("CHECKMESS/PAGESCOUNT"), pageTotal);
    AddCheckMessage(texts, kinds, pagesText, kCheckInformation);

    const bool impoRepeat = repeatOn && kind != kKindBooklet;
    const bool autoFillCheck = job->GetAutoFillCheck();
    if (pageRepeat)
        AddCheckMessage(texts, kinds, Text("CHECKMESS/PAGESREPEAT"), kCheckInformation);
    if (impoRepeat) {
        AddCheckMessage(texts, kinds, Text("CHECKMESS/IMPOREPEAT"), kCheckInformation);
        if (autoFillCheck)
            AddCheckMessage(texts, kinds, Text("CHECKMESS/AUTOIMPOREPEAT"), kCheckWarning);
    }
    if (pageScale)
        AddCheckMessage(texts, kinds, Text("CHECKMESS/PAGESSCALE"), kCheckInformation);
    if (scaleOn)
        AddCheckMessage(texts, kinds, Text("CHECKMESS/IMPOSCALE"), kCheckInformation);
    if (pageRepeat && kind == kKindBooklet)
        AddCheckMessage(texts, kinds, Text("CHECKMESS/BOOKLETREPEAT"), kCheckWarning);
    if (pageRepeat && impoRepeat)
        AddCheckMessage(texts, kinds, Text("CHECKMESS/MIXEDREPEAT"), kCheckWarning);

    const bool repeating = pageRepeat || impoRepeat;
    if (duplicate) {
        AddCheckMessage(texts, kinds, Text("CHECKMESS/EQUALPOS"), kCheckInformation);
        if (repeating)
            AddCheckMessage(texts, kinds, Text("CHECKMESS/EQUALPOSREPEAT"), kCheckError);
    }
    // The skipped-pages text as the position check listed it, in this letter case.
    const bool skipped = std::find(texts.begin(), texts.end(), Text("CHECKMESS/SKIPPAGES")) != texts.end();
    // skipped can be true only if CheckPositions has already run on the same lists, so the order
    // of the two checks matters.
    if (repeating && skipped)
        AddCheckMessage(texts, kinds, Text("CHECKMESS/SKIPANDREPEAT"), kCheckError);

    if (!autoFillCheck)
        return;
    const ImpoList& list = job->GetImpositions();
    for (const Impo* other = list.GetFirstImpo(); other; other = list.GetNextImpo(other->GetKey())) {
        if (other->kind != kind) {
            AddCheckMessage(texts, kinds, Text("CHECKMESS/AUTOMIXEDIMPO"), kCheckWarning);
            break;
        }
    }
}

// Ends in one of three outcomes: positions over the sheet's edge are an error, a display size
// larger than the sheet is a warning, and otherwise the sizes are only stated. The first two
// return early, so a sheet too small for its positions does not get the margin warning as well.
void Impo::CheckSheetSize(std::vector<wxString>& texts, std::vector<int>& kinds) const
{
    const LengthUnit unit = job->GetLengthUnit();
    const wxString sheetText = Text("CHECKMESS/SHEETSIZE") + SizeText(sheetRect.GetSize(), unit);
    const wxString needText = Text("CHECKMESS/NEEDSHEETSIZE1") + SizeText(layoutRect.GetSize(), unit) +
                              Text("CHECKMESS/NEEDSHEETSIZE2");
    if (PositionsOutsideSheet(*this)) {
        AddCheckMessage(texts, kinds, Text("CHECKMESS/SMALLSHEET"), kCheckError);
        AddCheckMessage(texts, kinds, sheetText + needText, kCheckInformation);
        return;
    }
    const DSize display = GetDisplaySize();
    if (FuzzyGreater(display.GetHeight(), sheetRect.GetHeight()) ||
        FuzzyGreater(display.GetWidth(), sheetRect.GetWidth())) {
        AddCheckMessage(texts, kinds, sheetText + needText, kCheckInformation);
        AddCheckMessage(texts, kinds, Text("CHECKMESS/SMALLSHEETFORMARGIN"), kCheckWarning);
        return;
    }
    AddCheckMessage(texts, kinds, autoSheetSize ? sheetText : sheetText + needText, kCheckInformation);
}

// Sorts one side of one sheet into the counters; an empty side or an invalid page adds nothing. A
// page with its own fit or fill mode counts only as fitted, and no sizes are compared when the
// imposition itself fits or fills. big and small are independent: a 297 x 210 page in a 210 x 297
// slot is too wide and too low, so it adds one to each.
void Impo::CountPageSizeMismatch(int& big, int& small, int& fitted, int pageIndex, bool side,
                                 const PageSources& sources, const SheetPosition& position) const
{
    const int groupId = position.GetPageSource(side);
    if (groupId < 0 || pageIndex < 0)
        return;
    const SourcePage& page = sources.GetPageAt(groupId, pageIndex);
    if (!page.IsValid())
        return;
    const int mode = page.GetScaleMode();
    if (mode == kScaleFit || mode == kScaleFill) {
        ++fitted;
        return;
    }
    if (scaleOn && (scaleToFit || scaleToFill))
        return;
    const double impoFactor = scaleOn ? userScale : 1.0;
    const DSize pageSize = page.GetScaledSize(impoFactor).Rotated(position.GetRotation());
    // One point in the job's unit, about 0.353 mm, is allowed either way. In a slot 210 mm wide a
    // page of 210.3 mm passes, while one of 210.4 mm counts as big.
    const double tolerance = ConvertLengthValue(1.0, kUnitPoint, job->GetLengthUnit());
    const DSize slot = position.GetSize();
    if (slot.GetWidth() < pageSize.GetWidth() - tolerance || slot.GetHeight() < pageSize.GetHeight() - tolerance)
        ++big;
    if (slot.GetWidth() > pageSize.GetWidth() + tolerance || slot.GetHeight() > pageSize.GetHeight() + tolerance)
        ++small;
}

void Impo::CheckPageSizes(std::vector<wxString>& texts, std::vector<int>& kinds,
                          const PageSources& sources) const
{
    int big = 0;
    int small = 0;
    int fitted = 0;
    for (int sheet = 1; sheet <= assignment.GetSheetCount(); ++sheet)
        for (int p = 0; p < GetPositionCount(); ++p)
            for (int s = 0; s < SideCount(); ++s)
                CountPageSizeMismatch(big, small, fitted, assignment.GetPageIndex(sheet, p, s == 1), s == 1,
                                      sources, positions[static_cast<std::size_t>(p)]);
    if (big > 0)
        AddCheckMessage(texts, kinds, CountText("CHECKMESS/BIGPAGE1", big, "CHECKMESS/BIGPAGE2"), kCheckWarning);
    if (small > 0)
        AddCheckMessage(texts, kinds, CountText("CHECKMESS/SMALLPAGE1", small, "CHECKMESS/SMALLPAGE2"),
                        kCheckWarning);
    if (fitted > 0)
        AddCheckMessage(texts, kinds, CountText("CHECKMESS/FITPAGE1", fitted, "CHECKMESS/FITPAGE2"),
                        kCheckInformation);
}
