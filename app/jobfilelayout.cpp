/*
 * Reads one header value per call: FindInHeader places the reader, then the checked or plain read
 * fetches the value by its key. A key that is not found leaves the output untouched.
 */
#include "app/jobfilelayout.h"

#include "foundation/jobfile.h"

namespace JobFileLayout {

namespace {

// Leaves the reader at the header's start when the key is there.
bool FindInHeader(JobFile& reader, std::int32_t key, bool optional)
{
    if (!reader.FindKey(kHeaderGroup, false, false))
        return false;
    if (!optional)
        return true;
    // Looking for the key moves the reader, so the header group is sought again before the value
    // is read.
    return reader.FindKey(key, true, true) && reader.FindKey(kHeaderGroup, false, false);
}

} // namespace

bool ReadHeaderInt(JobFile& reader, std::int32_t key, std::int32_t& value, bool optional)
{
    return FindInHeader(reader, key, optional) && reader.ReadIntChecked(value, key, true);
}

bool ReadOptionalHeaderDouble(JobFile& reader, std::int32_t key, double& value)
{
    if (!FindInHeader(reader, key, true))
        return false;
    reader.ReadDouble(value, key, true);
    return true;
}

bool ReadOptionalHeaderString(JobFile& reader, std::int32_t key, wxString& value)
{
    return FindInHeader(reader, key, true) && reader.ReadStringChecked(value, key, true);
}

} // namespace JobFileLayout
