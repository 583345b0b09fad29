// Reads a whole job file as the loader does: header, strip files, every imposition with
// its positions and marks, the source-file registry and the page groups with their pages,
// then lays out every imposition read, as the program does before it draws a job. Then the
// controller's own loader opens the same file into a job, as the open command does.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <wx/init.h>

#include "app/impocontroller.h"
#include "app/settings.h"

#include "engine/impo.h"
#include "foundation/jobfile.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"
#include "model/sourcefileregistry.h"
#include "tests/fuzz/fuzzinput.h"

namespace {

constexpr std::int32_t kHeaderKey = static_cast<std::int32_t>(0x80000001);
constexpr std::int32_t kImpoGroupKey = static_cast<std::int32_t>(0x80000002);
constexpr std::int32_t kGroupListKey = static_cast<std::int32_t>(0x80000009);
// Bounds of the walk, not of the format: the fuzzer's time goes to the readers.
constexpr int kMaxImpositions = 8;
constexpr int kMaxGroups = 30;

std::vector<int> ReadGroupIds(JobFile& reader)
{
    std::vector<int> ids;
    if (!reader.FindKey(kGroupListKey, true, true))
        return ids;
    for (int i = 0; i < kMaxGroups; ++i) {
        std::int32_t id = -1;
        if (!reader.ReadIntChecked(id, 91, true))
            break;
        ids.push_back(id);
    }
    reader.LeaveGroup();
    return ids;
}

void ReadJob(const wxString& path)
{
    ImpoJob job(kUnitMillimetre, kUnitPoint, nullptr);
    job.SetJobMode(2);
    JobFile reader(path, false);
    if (reader.HasFailed() || !reader.FindKey(kHeaderKey, false, true))
        return;
    const int count = std::min(reader.GetInt(0, 2, true), kMaxImpositions);
    ImpoList& list = job.GetImpositions();
    const std::vector<int> groupIds = ReadGroupIds(reader);
    const LengthUnit unit = reader.GetInt(kUnitMillimetre, 4, true);
    const LengthUnit widthUnit = reader.GetInt(kUnitPoint, 5, true);
    reader.LeaveGroup();

    list.Clear();
    std::vector<int> keys;
    for (int n = 0; n < count; ++n) {
        const int key = list.AddImpo(-1);
        if (key < 0)
            break;
        keys.push_back(key);
        if (!reader.FindIntValue(n, kImpoGroupKey, false))
            continue;
        Impo& impo = *list.FindImpo(key);
        wxString name;
        if (reader.ReadStringChecked(name, Impo::kNameKey, true, true))
            impo.SetName(name);
        if (impo.Load(reader, unit, widthUnit))
            impo.Recalculate(false);
        reader.LeaveGroup();
    }
    if (!keys.empty())
        list.SetCurrentImpo(keys.front(), false);
    list.LoadStripFiles(reader, true);

    PageSources& sources = job.GetSources();
    sources.GetRegistry().Load(reader, SourceFileRegistry::kSourceFilesKey, true);
    for (int id : groupIds) {
        sources.CreateGroup(id);
        sources.GetGroup(id).Load(reader, id, false, keys, keys, job.GetLengthUnit());
    }
    for (int key : keys) {
        if (Impo* impo = list.FindImpo(key))
            impo->Recalculate(false);
    }
    reader.Close();
}

// One controller for the whole run, with settings in a folder of the process's own that goes
// again at the end.
class FuzzController {
public:
    FuzzController()
        : m_folder(std::filesystem::temp_directory_path() / ("fuzz_jobblocks-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_folder);
        SetSettingsLocation(SettingsLocationInFolder(wxString::FromUTF8(m_folder.string())));
        controller = std::make_unique<wxImpoController>(wxString::FromUTF8(m_folder.string()), nullptr);
        controller->GetJob().SetJobMode(4);
    }
    ~FuzzController()
    {
        controller.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    FuzzController(const FuzzController&) = delete;
    FuzzController& operator=(const FuzzController&) = delete;

private:
    wxInitializer m_toolkit;
    std::filesystem::path m_folder;

public:
    std::unique_ptr<wxImpoController> controller;
};

wxImpoController& Controller()
{
    static FuzzController fuzz;
    return *fuzz.controller;
}

// The open command's load into a new job, then the layout of every imposition it holds.
void LoadThroughController(const wxString& path)
{
    wxImpoController& controller = Controller();
    controller.NewJob();
    bool updated = false;
    if (!controller.LoadJobFile(path, "Fuzz.trv", false, updated))
        return;
    ImpoList& list = controller.GetImpoList();
    for (int i = 0; i < list.GetCount(); ++i)
        list.GetImpoAt(i)->Recalculate(false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const wxString path = WriteFuzzInputFile("fuzz_jobblocks", data, size);
    ReadJob(path);
    LoadThroughController(path);
    RemoveFuzzInputFile(path);
    return 0;
}
