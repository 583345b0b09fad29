#pragma once

#include <cstdint>

#include <wx/string.h>

#include "foundation/ownedfiles.h"

class JobFile;

// The keys of a job file's header group and the group keys the controller writes around
// the model's own blocks.
namespace JobFileLayout {

// The last job, in the data folder; never listed in a file history.
constexpr const char* kLastJobFileName = OwnedFileName::kLastJob;
// Locked by the program that keeps its last job in the data folder.
constexpr const char* kDataFolderLockName = "Trovane.lock";

constexpr std::int32_t kHeaderGroup = static_cast<std::int32_t>(0x80000001);
constexpr std::int32_t kImpoGroup = static_cast<std::int32_t>(0x80000002);
constexpr std::int32_t kGroupIdList = static_cast<std::int32_t>(0x80000009);

constexpr std::int32_t kKind = 1;
constexpr std::int32_t kImpoCount = 2;
constexpr std::int32_t kAutoFillCheck = 3;
constexpr std::int32_t kLengthUnit = 4;
constexpr std::int32_t kWidthUnit = 5;
constexpr std::int32_t kLastJobName = 14;
constexpr std::int32_t kLastJobPath = 15;
constexpr std::int32_t kLastJobSaved = 16;
constexpr std::int32_t kGroupId = 91;
constexpr std::int32_t kRestrict = 237;
constexpr std::int32_t kDefaultBleed = 238;

// Kinds of file: jobs hold pages, templates do not; 1 and 3 hold several impositions.
enum Kind : int { kJobOne = 0, kJobSeveral = 1, kTemplateOne = 2, kTemplateSeveral = 3 };

inline bool IsKnownKind(int kind)
{
    return kind >= kJobOne && kind <= kTemplateSeveral;
}

inline bool IsTemplateKind(int kind)
{
    return kind == kTemplateOne || kind == kTemplateSeveral;
}

inline bool HasSeveralImpos(int kind)
{
    return kind == kJobSeveral || kind == kTemplateSeveral;
}

// Header values, each looked up from the header's start so that they may be asked for in
// any order. An optional value that is absent is not counted as missing; the output then
// keeps its value.
bool ReadHeaderInt(JobFile& reader, std::int32_t key, std::int32_t& value, bool optional);
bool ReadOptionalHeaderDouble(JobFile& reader, std::int32_t key, double& value);
bool ReadOptionalHeaderString(JobFile& reader, std::int32_t key, wxString& value);

} // namespace JobFileLayout
