// The pages list: the properties of the selected pages and the controls of its window.
#include "dialogs/pageslist.h"

#include "app/impocontroller.h"
#include "dialogs/pagesframelink.h"
#include "foundation/langtext.h"
#include "foundation/lengthunit.h"
#include "foundation/numbertext.h"
#include "model/pagegroup.h"
#include "model/sourcepage.h"

namespace {

// Sides in the order the fields are filled: left, right, top, bottom.
constexpr int kFieldSides[] = {3, 1, 0, 2};

// The values of the first selected page with the sides that differ on a later one at -1.
template <typename Read>
bool CommonMargins(const PageGroup* group, Margins& common, Read read)
{
    // With no group or no selected page the result is false and common keeps what the caller
    // passed in, so callers must test the result before using the margins.
    bool found = false;
    if (!group)
        return false;
    for (int i = 0; i < group->GetCount(); ++i) {
        if (!group->IsSelected(i))
            continue;
        const Margins values = read(group->GetPage(i));
        if (!found) {
            common = values;
            found = true;
            continue;
        }
        for (int side = 0; side < 4; ++side) {
            // A side once set to -1 stays there, since a page that differs from it sets -1 again.
            // Top bleeds of 3, 5 and 3 give 3, then -1, then -1 once more.
            if (!FuzzyEqual(common.GetSide(side), values.GetSide(side)))
                common.SetSide(side, -1);
        }
    }
    return found;
}

} // namespace

bool wxPagesList::GetCommonBleed(Margins& bleed) const
{
    return CommonMargins(GetGroup(), bleed, [](const SourcePage& page) { return page.GetBleed(); });
}

// Runs the same comparison as GetCommonBleed on the trim offsets; unlike in UpdateProperties, a
// differing side is reported through -1 and not through a separate flag.
bool wxPagesList::GetCommonTrim(Margins& trim) const
{
    return CommonMargins(GetGroup(), trim, [](const SourcePage& page) { return page.GetTrimOffsets(); });
}

// Like the four setters below, only passes the request on for the selected pages of m_groupId;
// none of them updates the frame's fields itself.
void wxPagesList::SetRepeatForSelected(int count)
{
    m_controller->SetSelectedPagesRepeat(m_groupId, count);
}

// The percentage goes on unconverted, whereas UpdateProperties reads a factor and multiplies it by
// 100 for the field.
void wxPagesList::SetScaleForSelected(double percent)
{
    m_controller->SetSelectedPagesScale(m_groupId, percent);
}

void wxPagesList::SetScaleModeForSelected(int mode)
{
    m_controller->SetSelectedPagesScaleMode(m_groupId, mode);
}

void wxPagesList::SetBleedForSelected(int side, double value, bool final)
{
    m_controller->SetSelectedPagesBleed(m_groupId, side, value, final);
}

void wxPagesList::SetTrimForSelected(int side, double offset, bool final)
{
    m_controller->SetSelectedPagesTrim(m_groupId, side, offset, final);
}

// Gathers the values of the selected pages in one pass, then fills the frame's fields from what
// they have in common.
void wxPagesList::UpdateProperties()
{
    if (!m_frame)
        return;
    const PageGroup* group = GetGroup();
    const int selected = group ? group->CountSelected() : 0;
    // A missing group counts as zero selected, so below this return group is not null and at least
    // one page is selected.
    if (selected == 0) {
        m_frame->SetRepeatField(false, 0, wxString());
        m_frame->SetScaleField(false, 0, wxString());
        m_frame->EnableBleed(false);
        m_frame->EnableTrim(false);
        m_frame->SetInfoTexts(LangText("PAGES/NONESELECTED"), wxString());
        return;
    }

    // Counts from 2 to 4 have a text of their own: 3 takes PAGES/COUNTSEL234, 5 takes
    // PAGES/COUNTSEL. A single page gets its size added in the loop.
    wxString pageLine;
    if (selected == 1)
        pageLine = LangText("PAGES/SIZE");
    else if (selected <= 4)
        pageLine = wxString::Format("%i", selected) + LangText("PAGES/COUNTSEL234");
    else
        pageLine = wxString::Format("%i", selected) + LangText("PAGES/COUNTSEL");
    const wxString differ = LangText("PAGES/FILEDIFFER");
    wxString fileLine = LangText("PAGES/FILE");
    wxString fileName;

    bool first = true;
    int repeat = 0;
    bool repeatDiffers = false;
    double factor = 1.0;
    int mode = 0;
    bool scaleDiffers = false;
    Margins bleed;
    Margins trim;
    bool trimDiffers[4] = {false, false, false, false};
    for (int i = 0; i < group->GetCount(); ++i) {
        if (!group->IsSelected(i))
            continue;
        const SourcePage& page = group->GetPage(i);
        if (first) {
            first = false;
            repeat = page.GetRepeat();
            factor = page.GetScaleFactor();
            mode = page.GetScaleMode();
            bleed = page.GetBleed();
            trim = page.GetTrimOffsets();
        } else {
            repeatDiffers = repeatDiffers || page.GetRepeat() != repeat;
            const Margins pageBleed = page.GetBleed();
            const Margins pageTrim = page.GetTrimOffsets();
            for (int side = 0; side < 4; ++side) {
                if (!FuzzyEqual(bleed.GetSide(side), pageBleed.GetSide(side)))
                    bleed.SetSide(side, -1);
                // Trim sides keep the first page's offset and record a difference in a flag, while
                // bleed sides are overwritten with -1.
                trimDiffers[side] = trimDiffers[side] || pageTrim.GetSide(side) != trim.GetSide(side);
            }
            // The factor counts only when both pages use their own: two pages in kScaleFit agree
            // even with factors 0.5 and 0.8, because the field then shows a text and no number.
            scaleDiffers = scaleDiffers || page.GetScaleMode() != mode ||
                           (mode == kScaleOwnFactor && !FuzzyEqual(page.GetScaleFactor(), factor));
        }
        if (selected == 1) {
            if (page.IsBlank()) {
                pageLine += "-";
            } else {
                const DSize size = page.GetRotatedSize();
                pageLine += FormatDecimal(size.GetWidth(), 3) + " x " + FormatDecimal(size.GetHeight(), 3) + " " +
                            wxString(GetUnitSuffix(m_controller->GetLengthUnits())).Trim(false);
            }
            fileLine += page.GetFileName();
        } else if (fileName.empty()) {
            fileName = page.GetFileName();
        } else if (page.GetFileName() != fileName) {
            fileLine = differ;
        }
    }
    // After a mismatch the line is already the complete differ text and must not get a name
    // appended.
    if (fileLine != differ)
        fileLine += fileName;
    m_frame->SetInfoTexts(pageLine, fileLine);

    if (repeatDiffers)
        m_frame->SetRepeatField(true, -1, wxString());
    else if (repeat != 0)
        m_frame->SetRepeatField(true, repeat, wxString());
    else
        m_frame->SetRepeatField(true, 0, LangText("PAGES/NOTSET"));

    // Differing scales are tested first, since mode and factor describe only the first selected
    // page. A factor of 0.75 is shown as 75.
    if (scaleDiffers)
        m_frame->SetScaleField(true, -1.0, wxString());
    else if (mode == kScaleAsImposition)
        m_frame->SetScaleField(true, 0, LangText("PAGES/NOTSET"));
    else if (mode == kScaleFit)
        m_frame->SetScaleField(true, 0, LangText("PAGES/SETFIT"));
    else if (mode == kScaleFill)
        m_frame->SetScaleField(true, 0, LangText("PAGES/SETFILL"));
    else
        m_frame->SetScaleField(true, factor * 100, wxString());

    for (const int side : kFieldSides)
        m_frame->SetBleedField(true, side, bleed.GetSide(side));
    for (const int side : kFieldSides)
        m_frame->SetTrimField(true, side, trim.GetSide(side), trimDiffers[side]);
}
