#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <wx/tokenzr.h>

#include "foundation/langtext.h"
#include "tests/fuzz/fuzzinput.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

// A language file as the program folder may hold it, read from memory as the loader reads
// the file's bytes: whatever it contains, reading it neither fails nor leaves a key that
// answers differently by its case.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PrepareFuzzProcess();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    LoadLanguageBytes(bytes);
    LanguageNameInBytes(bytes);

    const wxString text(reinterpret_cast<const char*>(data), wxConvISO8859_1, size);
    wxStringTokenizer lines(text, "\r\n");
    for (int checked = 0; lines.HasMoreTokens() && checked < 64; ++checked) {
        const wxString line = lines.GetNextToken();
        const int equals = line.Find('=');
        if (equals <= 0)
            continue;
        const wxString key = line.Left(static_cast<size_t>(equals));
        // Defined in any case, it answers alike; undefined, it answers with itself.
        const wxString upper = LangText(key.Upper());
        const wxString lower = LangText(key.Lower());
        Check(upper == lower || (upper == key.Upper() && lower == key.Lower()));
    }
    return 0;
}
