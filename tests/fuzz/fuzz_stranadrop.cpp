// A "wxStrana" page reference of any bytes, dropped on the pages list of a small job: the
// reference is read as the drop target reads it, and a reference from a pages list moves the
// selected pages. Whatever the bytes, no page is lost or made up.
#include <cstddef>
#include <cstdint>

#include <wx/dataobj.h>

#include "model/pagedrop.h"
#include "dialogs/stranadataobject.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"

namespace {

constexpr int kKey = 7;
// The first three bytes set up the job: the slot, then the selection and marked page of the
// dragged group; the rest is the dropped data.
constexpr std::size_t kSetupBytes = 3;

void Fill(PageSources& sources, int groupId, int count, std::uint8_t selection, int marked)
{
    sources.CreateGroup(groupId);
    PageGroup& group = sources.GetGroup(groupId);
    for (int i = 0; i < count; ++i) {
        SourcePage page = SourcePage::SourcePageForFile("/src/fuzz.pdf", groupId * 100 + i + 1);
        page.Include(kKey);
        group.InsertPage(page, -1);
        group.Select(i, (selection >> (i % 8)) & 1, false, false);
    }
    group.MarkOnly(marked);
}

int Total(const PageSources& sources)
{
    return sources.GetGroup(0).GetCount() + sources.GetGroup(1).GetCount() + sources.GetGroup(2).GetCount();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kSetupBytes)
        return 0;
    PageSources sources(nullptr);
    Fill(sources, 0, 10, data[1], data[2] % 12 - 1);
    Fill(sources, 1, 6, data[1] ^ 0x5a, data[2] % 7 - 1);
    Fill(sources, 2, 0, 0, -1);
    const int before = Total(sources);

    wxStranaDataObject reference(nullptr, wxDataFormat(kStranaFormatName));
    if (!reference.SetData(size - kSetupBytes, data + kSetupBytes))
        return 0;
    if (reference.GetOrigin() != wxStranaDataObject::kFromPagesList)
        return 0;
    for (const int target : {0, 1, 2}) {
        const int slot = data[0] % (sources.GetGroup(target).GetCount() + 1);
        MoveSelectedPages(sources, target, slot, reference.GetPageIndex(), reference.GetGroupId(), kKey);
        if (Total(sources) != before)
            __builtin_trap();
    }
    return 0;
}
