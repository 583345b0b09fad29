// Saving and loading a whole job through the controller: 1,000 pages in two page groups from
// ten source files, and ten impositions of 2 x 4 positions with marks. Times per operation.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <wx/init.h>

#include "app/impocontroller.h"
#include "app/settings.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "foundation/jobmode.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"

namespace {

constexpr int kFiles = 10;
constexpr int kPagesPerFile = 100;
constexpr int kImpositions = 10;

// The controller and the files of one run, in a folder of their own.
class BenchJob {
public:
    BenchJob() : m_folder(std::filesystem::temp_directory_path() / "trovane-bench-jobfile")
    {
        std::filesystem::create_directories(m_folder);
        SetSettingsLocation(SettingsLocationInFolder(wxString::FromUTF8(m_folder.string())));
        controller = std::make_unique<wxImpoController>(wxString::FromUTF8(m_folder.string()), nullptr);
        controller->GetJob().SetJobMode(JobMode::kFull);
        ImpoList& list = controller->GetImpoList();
        while (list.GetCount() < kImpositions)
            list.AddImpo(-1);
        for (int i = 0; i < list.GetCount(); ++i) {
            Impo& impo = *list.GetImpoAt(i);
            impo.SetGridSize(2, 4, false);
            impo.GetMarks().SetOption(ControlId::kStrip, true);
        }
        PageSources& sources = controller->GetPageSources();
        sources.CreateGroup(0);
        sources.CreateGroup(1);
        for (int file = 0; file < kFiles; ++file) {
            const std::filesystem::path source = m_folder / ("source" + std::to_string(file) + ".pdf");
            std::ofstream(source) << "%PDF-1.4 stand-in\n";
            const wxString path = wxString::FromUTF8(source.string());
            for (int number = 1; number <= kPagesPerFile; ++number) {
                SourcePage page = SourcePage::SourcePageForFile(path, number);
                page.Include(list.GetImpoAt(file % kImpositions)->GetKey());
                sources.InsertPage(page, file % 2, -1);
            }
            sources.GetRegistry().Add(path, kPagesPerFile);
        }
        jobPath = wxString::FromUTF8((m_folder / "Bench.trv").string());
    }

    ~BenchJob()
    {
        controller.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::unique_ptr<wxImpoController> controller;
    wxString jobPath;

private:
    std::filesystem::path m_folder;
};

void BM_SaveJob(benchmark::State& state)
{
    wxInitializer toolkit;
    BenchJob job;
    for (auto _ : state)
        benchmark::DoNotOptimize(job.controller->SaveJobFile(job.jobPath, "Bench.trv", true, false));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(job.jobPath.ToStdString()));
}
BENCHMARK(BM_SaveJob)->Unit(benchmark::kMillisecond);

void BM_LoadJob(benchmark::State& state)
{
    wxInitializer toolkit;
    BenchJob job;
    if (!job.controller->SaveJobFile(job.jobPath, "Bench.trv", true, false)) {
        state.SkipWithError("the job could not be saved");
        return;
    }
    for (auto _ : state) {
        bool updated = false;
        if (!job.controller->LoadJobFile(job.jobPath, "Bench.trv", false, updated)) {
            state.SkipWithError("the job could not be loaded");
            return;
        }
    }
    state.counters["pages"] = job.controller->GetPageSources().GetGroup(0).GetCount()
                              + job.controller->GetPageSources().GetGroup(1).GetCount();
    state.counters["impositions"] = job.controller->GetImpoList().GetCount();
}
BENCHMARK(BM_LoadJob)->Unit(benchmark::kMillisecond);

} // namespace
