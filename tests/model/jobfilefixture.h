#pragma once

#include <cstdint>
#include <functional>

#include <wx/string.h>

#include "foundation/jobfile.h"
#include "foundation/lengthunit.h"

// Job files for the model's blocks: a header group holding the length unit, then the blocks.
constexpr std::int32_t kTestHeaderKey = static_cast<std::int32_t>(0x80000001);
constexpr std::int32_t kTestGroupKey = static_cast<std::int32_t>(0x80000005);
constexpr std::int32_t kTestPageKey = static_cast<std::int32_t>(0x80000006);

inline bool WriteJobFile(const wxString& path, LengthUnit unit, const std::function<void(JobFile&)>& blocks)
{
    JobFile writer(path, true);
    writer.WriteInt(0, kTestHeaderKey).WriteInt(unit, 4).EndGroup();
    blocks(writer);
    return writer.Close();
}

// Group 0 holding one page sub-group whose values the caller writes.
inline bool WriteOnePageGroup(const wxString& path, LengthUnit unit, const std::function<void(JobFile&)>& values)
{
    return WriteJobFile(path, unit, [&](JobFile& writer) {
        writer.WriteInt(0, kTestGroupKey).WriteInt(1, 90).WriteInt(0, kTestPageKey);
        values(writer);
        writer.EndGroup().EndGroup();
    });
}
