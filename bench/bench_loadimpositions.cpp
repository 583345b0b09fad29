// Loading jobs of many impositions through the controller: 100, 1,000 and 10,000 impositions,
// each with a page of its own, into a job of one imposition. The time per imposition is the
// figure to watch: loading costs about what the job places, so it stays flat as N grows.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <wx/init.h>

#include "app/impocontroller.h"
#include "app/settings.h"
#include "engine/impo.h"
#include "foundation/jobmode.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"

namespace {

// A job of that many impositions saved in a folder of its own, and a controller to load it.
class ManyImpositions {
public:
    explicit ManyImpositions(int count)
        : m_folder(std::filesystem::temp_directory_path() / ("trovane-bench-load-" + std::to_string(count)))
    {
        std::filesystem::create_directories(m_folder);
        SetSettingsLocation(SettingsLocationInFolder(wxString::FromUTF8(m_folder.string())));
        controller = std::make_unique<wxImpoController>(wxString::FromUTF8(m_folder.string()), nullptr);
        controller->GetJob().SetJobMode(JobMode::kFull);
        const std::filesystem::path source = m_folder / "source.pdf";
        std::ofstream(source) << "%PDF-1.4 stand-in\n";
        const wxString path = wxString::FromUTF8(source.string());
        ImpoList& list = controller->GetImpoList();
        PageSources& sources = controller->GetPageSources();
        sources.CreateGroup(0);
        for (int i = 0; i < count; ++i) {
            const int key = i == 0 ? list.GetCurrentKey() : list.AddUnnamedImpo(i);
            SourcePage page = SourcePage::SourcePageForFile(path, i + 1);
            page.Include(key);
            sources.InsertPage(page, 0, -1);
        }
        sources.GetRegistry().Add(path, count);
        jobPath = wxString::FromUTF8((m_folder / "Many.trv").string());
        saved = controller->SaveJobFile(jobPath, "Many.trv", true, false);
        ResetJob();
    }

    ~ManyImpositions()
    {
        controller.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    // Back to one imposition and no pages, as a new job has.
    void ResetJob()
    {
        ImpoList& list = controller->GetImpoList();
        list.Clear();
        list.SetCurrentImpo(list.AddImpo(-1), false);
        controller->GetPageSources().GetGroup(0).Clear();
    }

    std::unique_ptr<wxImpoController> controller;
    wxString jobPath;
    bool saved = false;

private:
    std::filesystem::path m_folder;
};

void BM_LoadImpositions(benchmark::State& state)
{
    wxInitializer toolkit;
    const int count = static_cast<int>(state.range(0));
    ManyImpositions job(count);
    if (!job.saved) {
        state.SkipWithError("the job could not be saved");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        job.ResetJob();
        state.ResumeTiming();
        bool updated = false;
        if (!job.controller->LoadJobFile(job.jobPath, "Many.trv", false, updated)
            || job.controller->GetImpoList().GetCount() != count) {
            state.SkipWithError("the job could not be loaded");
            return;
        }
    }
    state.counters["per imposition"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadImpositions)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
