// Any bytes as "PageSize.ini", from memory: decoded and parsed as the reader takes the file's
// bytes, converted to every length unit, put back into the mended text and parsed again,
// without a crash, a hang or a toolkit assertion.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/initext.h"
#include "foundation/settingsfile.h"
#include "palettes/pagesizeentry.h"
#include "tests/fuzz/fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PrepareFuzzProcess();
    wxString text;
    DecodeSettingsText(std::string(reinterpret_cast<const char*>(data), size), text);
    const IniText ini(text);
    std::vector<NamedPageSize> sizes;
    ParsePageSizes(ini, kUnitMillimetre, sizes);
    for (NamedPageSize& size : sizes) {
        for (LengthUnit unit = kUnitNone; unit <= kLastUnit; ++unit)
            size.entry.ConvertTo(unit);
    }
    // Written back into the text as the reader mends it, then read again.
    IniText written(ini.Format());
    if (SetPageSizes(written, sizes)) {
        std::vector<NamedPageSize> again;
        ParsePageSizes(IniText(written.Format()), kUnitPoint, again);
    }
    return 0;
}
