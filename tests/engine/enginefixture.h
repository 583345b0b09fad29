#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "engine/impo.h"
#include "foundation/jobfile.h"
#include "foundation/userquery.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "tests/support/recordingcontroller.h"
#include "tests/support/scripteduser.h"
#include "tests/support/tempdir.h"

// A job in millimetres and points whose first imposition the tests work on.
struct EngineJob {
    EngineJob() { controller.job = job.get(); }

    RecordingController controller;
    std::unique_ptr<ImpoJob> job = std::make_unique<ImpoJob>(kUnitMillimetre, kUnitPoint, &controller);

    Impo& First() { return *job->GetImpositions().GetImpoAt(0); }
};

constexpr std::int32_t kImpoGroupKey = static_cast<std::int32_t>(0x80000002);

// Writes one imposition group holding what the caller writes; false when the file failed.
inline bool WriteImpoFile(const wxString& path, const std::function<void(JobFile&)>& values)
{
    JobFile writer(path, true);
    writer.WriteInt(0, kImpoGroupKey);
    values(writer);
    writer.EndGroup();
    return writer.Close();
}

// Opens the file, enters the imposition group and hands the reader over.
inline bool ReadImpoFile(const wxString& path, const std::function<bool(JobFile&)>& read)
{
    ScriptedUser quiet; // the reader reports missing keys when it closes
    JobFile reader(path, false);
    if (!reader.FindKey(kImpoGroupKey, false, false))
        return false;
    const bool result = read(reader);
    reader.Close();
    return result;
}
