// Saving and loading a whole job through the controller, in two shapes: 1,000 pages in two page
// groups from ten source files, and one group holding as many pages as the job file takes; each
// with ten impositions of 2 x 4 positions with marks. Times per operation.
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
#include "model/jobfilelimits.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"

namespace {

// Measures SaveJobFile and LoadJobFile on a job that BenchJob builds for a given JobShape in a
// temporary folder, which it removes afterwards. The save benchmark writes to the same path again
// and again; the load benchmark saves once untimed, then reads that file repeatedly into the same
// controller. Both start wxWidgets before they build the job, so that the toolkit outlives the
// controller.
constexpr int kImpositions = 10;

// The pages of a job: files of pages each, spread over groups in turn.
struct JobShape {
    int files;
    int pagesPerFile;
    int groups;
};
constexpr JobShape kMixedJob{10, 100, 2};
// One file fills one group to the limit, so its pages all go to the first imposition and the other
// nine get none.
constexpr JobShape kFullGroupJob{1, JobFileLimits::kGroupPages, 1};

// The controller and the files of one run, in a folder of their own.
class BenchJob {
public:
    explicit BenchJob(const JobShape& shape) : m_folder(std::filesystem::temp_directory_path() / "trovane-bench-jobfile")
    {
        std::filesystem::create_directories(m_folder);
        SetSettingsLocation(SettingsLocationInFolder(wxString::FromUTF8(m_folder.string())));
        controller = std::make_unique<wxImpoController>(wxString::FromUTF8(m_folder.string()), nullptr);
        controller->GetJob().SetJobMode(JobMode::kFull);
        ImpoList& list = controller->GetImpoList();
        // Adds just the missing impositions, whatever number the list starts with.
        while (list.GetCount() < kImpositions)
            list.AddImpo(-1);
        for (int i = 0; i < list.GetCount(); ++i) {
            Impo& impo = *list.GetImpoAt(i);
            impo.SetGridSize(2, 4, false);
            impo.GetMarks().SetOption(ControlId::kStrip, true);
        }
        PageSources& sources = controller->GetPageSources();
        for (int group = 0; group < shape.groups; ++group)
            sources.CreateGroup(group);
        for (int file = 0; file < shape.files; ++file) {
            const std::filesystem::path source = m_folder / ("source" + std::to_string(file) + ".pdf");
            // The temporary stream closes at the end of the statement, so the file is on disk
            // before its path is used. It holds a header line only; the page count comes from the
            // shape.
            std::ofstream(source) << "%PDF-1.4 stand-in\n";
            const wxString path = wxString::FromUTF8(source.string());
            for (int number = 1; number <= shape.pagesPerFile; ++number) {
                SourcePage page = SourcePage::SourcePageForFile(path, number);
                // Files take impositions and groups in turn: in the mixed job, file 3 goes to
                // imposition 3 and group 1, which leaves 100 pages on each imposition and 500 in
                // each group.
                page.Include(list.GetImpoAt(file % kImpositions)->GetKey());
                sources.InsertPage(page, file % shape.groups, -1);
            }
            sources.GetRegistry().Add(path, shape.pagesPerFile);
        }
        jobPath = wxString::FromUTF8((m_folder / "Bench.trv").string());
    }

    ~BenchJob()
    {
        // Released before the folder is deleted; left to the member's own destructor, the
        // controller would outlive its files.
        controller.reset();
        std::error_code ignored;
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::unique_ptr<wxImpoController> controller;
    wxString jobPath;

private:
    std::filesystem::path m_folder;
};

void BM_SaveJob(benchmark::State& state, const JobShape& shape)
{
    wxInitializer toolkit;
    BenchJob job(shape);
    for (auto _ : state)
        benchmark::DoNotOptimize(job.controller->SaveJobFile(job.jobPath, "Bench.trv", true, false));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(job.jobPath.ToStdString()));
}
BENCHMARK_CAPTURE(BM_SaveJob, mixed, kMixedJob)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveJob, full_group, kFullGroupJob)->Unit(benchmark::kMillisecond);

void BM_LoadJob(benchmark::State& state, const JobShape& shape)
{
    wxInitializer toolkit;
    BenchJob job(shape);
    if (!job.controller->SaveJobFile(job.jobPath, "Bench.trv", true, false)) {
        state.SkipWithError("the job could not be saved");
        return;
    }
    for (auto _ : state) {
        bool updated = false;
        if (!job.controller->LoadJobFile(job.jobPath, "Bench.trv", false, updated)) {
            // SkipWithError does not leave the loop by itself, hence the return.
            state.SkipWithError("the job could not be loaded");
            return;
        }
    }
    // Counted after the timing from what the last load left, so lost pages would show: the mixed
    // job is saved with 1,000.
    int pages = 0;
    for (int group = 0; group < shape.groups; ++group)
        pages += job.controller->GetPageSources().GetGroup(group).GetCount();
    state.counters["pages"] = pages;
    state.counters["impositions"] = job.controller->GetImpoList().GetCount();
}
BENCHMARK_CAPTURE(BM_LoadJob, mixed, kMixedJob)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadJob, full_group, kFullGroupJob)->Unit(benchmark::kMillisecond);

} // namespace
