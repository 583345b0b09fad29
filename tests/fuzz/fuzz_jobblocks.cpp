// Reads a whole job file as the loader does and lays out every imposition read, as the
// program does before it draws a job. Then the controller's own loader opens the same file
// into a job, as the open command does. The readers alone run faster in fuzz_jobreaders.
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
#include "foundation/jobmode.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "tests/fuzz/fuzzinput.h"
#include "tests/fuzz/fuzzjobreader.h"

namespace {

// One controller for the whole run, with settings in a folder of the process's own that goes
// again at the end. It starts with a new job, as every input finds it.
class FuzzController {
public:
    FuzzController()
        : m_folder(FuzzScratchFolder() / ("fuzz_jobblocks-" + std::to_string(getpid())))
    {
        PrepareFuzzProcess();
        std::filesystem::create_directories(m_folder);
        SetSettingsLocation(SettingsLocationInFolder(wxString::FromUTF8(m_folder.string())));
        controller = std::make_unique<wxImpoController>(wxString::FromUTF8(m_folder.string()), nullptr);
        controller->GetJob().SetJobMode(JobMode::kFull);
        controller->NewJob();
        controller->ClearUndo();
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

FuzzController& Fuzz()
{
    static FuzzController fuzz;
    return fuzz;
}

// The open command's load into the new job, then the layout of every imposition it holds.
void LoadAndLayOut(wxImpoController& controller, const wxString& path)
{
    bool updated = false;
    if (!controller.LoadJobFile(path, "Fuzz.trv", false, updated))
        return;
    ImpoList& list = controller.GetImpoList();
    for (int i = 0; i < list.GetCount(); ++i)
        list.GetImpoAt(i)->Recalculate(false);
}

// The controller is left with an empty job and no undo steps, as every input finds it: what
// one input left behind would otherwise be freed by the next, and the fuzzer takes a run that
// frees fewer blocks than it takes for a possible leak and searches the whole heap after it.
void LoadThroughController(const wxString& path)
{
    wxImpoController& controller = *Fuzz().controller;
    LoadAndLayOut(controller, path);
    controller.NewJob();
    controller.ClearUndo();
}

} // namespace

// The desktop's list of recent files, which the toolkit's file history fills for every job
// opened, through work for a main loop that never runs here: every input left that work
// behind, the fuzzer took it for a leak and searched the whole heap after it. The fuzzer's
// inputs are no one's recent files; the program's own history still takes each of them.
extern "C" int gtk_recent_manager_add_item(void* /*manager*/, const char* /*uri*/)
{
    return 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        JobFile reader(std::vector<std::uint8_t>(data, data + size));
        ReadJobBlocks(reader, true);
    }
    // The controller's loader opens a file, as the open command does.
    const wxString path = WriteFuzzInputFile("fuzz_jobblocks", data, size);
    LoadThroughController(path);
    RemoveFuzzInputFile(path);
    return 0;
}
