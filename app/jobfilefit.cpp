/*
 * Holds a job's values against the limits of a job file and puts the first one that breaks them
 * into words. The walk goes from the impositions to the page groups and down to the single page.
 * Each level hands up an empty string when its part fits, so the first text that is not empty ends
 * the search.
 */
#include "app/jobfilefit.h"

#include "engine/impo.h"
#include "foundation/langtext.h"
#include "foundation/numbertext.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagesources.h"
#include "model/placementlimits.h"
#include "model/usagekeys.h"

namespace {

bool IsStorableGridSide(int side)
{
    return side >= 1 && side <= Impo::kMaxGridSide;
}

// At most one breach is told for an imposition, tried in the order grid, repeat count, scale,
// positions.
wxString ImpoBreach(const Impo& impo)
{
    wxString text;
    if (!IsStorableGridSide(impo.rows) || !IsStorableGridSide(impo.columns))
        text = LangTextWith("MSG/LIMITGRID",
                            {{"%rows", impo.rows}, {"%columns", impo.columns}, {"%max", Impo::kMaxGridSide}});
    else if (impo.repeatCount > kMaxRepeatCount)
        text = LangTextWith("MSG/LIMITREPEAT", {{"%count", impo.repeatCount}, {"%max", kMaxRepeatCount}});
    else if (!(impo.userScale <= kMaxScaleFactor)) {
        // The negated comparison also brings a scale that is not a number here. Factors are told
        // as percentages: a limit of 2.5 would read 250.
        text = LangTextWith("MSG/LIMITSCALE", {{"%max", static_cast<long long>(kMaxScaleFactor * 100)}});
        text.Replace("%scale", FormatDecimal(impo.userScale * 100, 3));
    }
    else {
        for (const SheetPosition& position : impo.positions) {
            if (!position.FitsJobFile()) {
                text = LangText("MSG/LIMITPOSITION");
                break;
            }
        }
    }
    // The name goes in last, so a name that itself contains "%max" stays as typed. Without a
    // breach the text is empty and remains so.
    text.Replace("%name", impo.GetName());
    return text;
}

wxString PageBreach(const SourcePage& page, int groupNumber, int pageNumber)
{
    const auto uses = static_cast<long long>(page.GetUsageKeys().size());
    if (uses > kMaxStoredUsageKeys)
        return LangTextWith("MSG/LIMITPAGEUSES", {{"%page", pageNumber},
                                                  {"%group", groupNumber},
                                                  {"%count", uses},
                                                  {"%max", kMaxStoredUsageKeys}});
    if (page.GetRepeat() > kMaxRepeatCount)
        return LangTextWith("MSG/LIMITPAGEREPEAT", {{"%page", pageNumber},
                                                    {"%group", groupNumber},
                                                    {"%count", page.GetRepeat()},
                                                    {"%max", kMaxRepeatCount}});
    return wxString();
}

wxString GroupBreach(const PageGroup& group)
{
    // Messages count from 1: the group with id 0 is told as group 1.
    const int groupNumber = group.GetId() + 1;
    if (group.GetCount() > PageGroup::kMaxStoredPages)
        return LangTextWith("MSG/LIMITGROUPPAGES", {{"%group", groupNumber},
                                                    {"%count", group.GetCount()},
                                                    {"%max", PageGroup::kMaxStoredPages}});
    // Reached only when the page count fits, so an overlong group is refused without looking at
    // its pages.
    for (int i = 0; i < group.GetCount(); ++i) {
        const wxString text = PageBreach(group.GetPage(i), groupNumber, i + 1);
        if (!text.empty())
            return text;
    }
    return wxString();
}

} // namespace

wxString FindJobFileLimitBreach(const ImpoJob& job, bool withPages)
{
    const ImpoList& impositions = job.GetImpositions();
    for (int i = 0; i < impositions.GetCount(); ++i) {
        const wxString text = ImpoBreach(*impositions.GetImpoAt(i));
        if (!text.empty())
            return text;
    }
    // The impositions have passed by now, which is enough when pages do not count.
    if (!withPages)
        return wxString();
    const PageSources& sources = job.GetSources();
    for (int i = 0; i < sources.GetGroupCount(); ++i) {
        const wxString text = GroupBreach(sources.GetGroup(sources.GetGroupIdAt(i)));
        if (!text.empty())
            return text;
    }
    return wxString();
}
