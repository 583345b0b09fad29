// Generating a two-sided booklet with trim marks (and, in the runs "WithMarks", a colour bar
// and an info line in a system font embedded as a subset) into an imposed PDF, saved as the
// host saves it: (a) through the engine's handlers directly, each request executed as it is
// posted, and (b) through the bridge's queue and the stand-in host's idle loop on a host thread
// of its own, one request per idle call, as the host program runs it. The input is the small
// sample document of 1,000 pages or, in the "Realistic" runs, A5 pages of text in an embedded
// font with an image each, at 1,000 and 10,000 pages. Each run is timed beside a plain copy of
// the same file by qpdf ("qpdf --empty --pages in.pdf -- out.pdf") and, where MuPDF's mutool
// is installed, its copy ("mutool merge") and its booklet (mutoolbooklet.js beside this file),
// made in the same run; each works in a child process
// of its own, so that each peak memory is its own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <qpdf/QPDF.hh>

#include "bench/bookletrun.h"
#include "bench/realisticpdf.h"
#include "foundation/langtext.h"
#include "platform/pdfhost/samplepdf/samplepdf.h"

extern char** environ;

namespace {

constexpr int kPages = 1000;

namespace fs = std::filesystem;

// What a child measured and sends back through a pipe.
struct Figures {
    double seconds = 0;
    long long outputBytes = 0;
    int outputPages = 0;
    long peakKilobytes = 0;
    int hostErrors = 0;
    bool ok = false;
};

// The input and the outputs of the whole run, removed at its end.
class BenchFolder {
public:
    BenchFolder() : m_path(fs::temp_directory_path() / ("trovane-bench-output-" + std::to_string(getpid())))
    {
        fs::create_directories(m_path);
        std::ofstream(Input(), std::ios::binary) << MakeSamplePdf(kPages);
    }
    ~BenchFolder()
    {
        std::error_code error;
        fs::remove_all(m_path, error);
    }
    fs::path Input() const { return m_path / "in.pdf"; }
    fs::path File(const std::string& name) const { return m_path / name; }

private:
    fs::path m_path;
};

BenchFolder& Folder()
{
    static BenchFolder folder;
    return folder;
}

// Runs the work in a child process and answers its figures with the child's peak memory.
Figures InChild(const std::function<Figures()>& work)
{
    int channel[2];
    if (pipe(channel) != 0)
        return Figures();
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        Figures figures = work();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        figures.peakKilobytes = usage.ru_maxrss;
        const ssize_t written = write(channel[1], &figures, sizeof figures);
        _exit(written == sizeof figures ? 0 : 1);
    }
    close(channel[1]);
    Figures figures;
    const bool read = child > 0 && ::read(channel[0], &figures, sizeof figures) == sizeof figures;
    close(channel[0]);
    int status = 0;
    if (child > 0)
        waitpid(child, &status, 0);
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        figures.ok = false;
    return figures;
}

// The input of the run under way; the children inherit it.
fs::path& Input()
{
    static fs::path input;
    return input;
}

// A copy by another program, a process of its own: its time and peak memory.
Figures ToolCopy(std::vector<std::string> words, const fs::path& output)
{
    std::vector<char*> arguments;
    for (std::string& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);
    Figures figures;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0)
        return figures;
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    figures.peakKilobytes = usage.ru_maxrss;
    figures.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::error_code error;
    figures.outputBytes = static_cast<long long>(fs::file_size(output, error));
    fs::remove(output, error);
    return figures;
}

Figures QpdfCopy(const fs::path& output)
{
    return ToolCopy({"qpdf", "--empty", "--pages", Input().string(), "--", output.string()}, output);
}

bool MutoolInstalled()
{
    static const bool installed = std::system("command -v mutool >/dev/null 2>&1") == 0;
    return installed;
}

Figures MutoolCopy(const fs::path& output)
{
    return ToolCopy({"mutool", "merge", "-o", output.string(), Input().string()}, output);
}

Figures MutoolBooklet(const fs::path& output)
{
    return ToolCopy({"mutool", "run", TROVANE_MUTOOL_BOOKLET, Input().string(), output.string()}, output);
}

struct Peers {
    Figures copy;
    Figures mutoolCopy;
    Figures mutoolBooklet;
};

Figures Finish(const BookletRun& run, const std::string& name)
{
    Figures figures;
    figures.seconds = run.seconds;
    std::error_code error;
    figures.outputBytes = static_cast<long long>(fs::file_size(Folder().File(name), error));
    figures.hostErrors = run.hostErrors;
    const bool saved = !error;
    if (saved) {
        QPDF pdf;
        pdf.processFile(Folder().File(name).string().c_str());
        figures.outputPages = static_cast<int>(pdf.getAllPages().size());
    }
    // TROVANE_BENCH_KEEP names a folder where the outputs are kept, to compare two builds.
    if (const char* keep = std::getenv("TROVANE_BENCH_KEEP"))
        fs::copy_file(Folder().File(name), fs::path(keep) / (Input().stem().string() + "-" + name),
                      fs::copy_options::overwrite_existing, error);
    // The viewer never overwrites a file: the next run would save under another name and
    // these figures would be read from this run's file again.
    fs::remove(Folder().File(name), error);
    figures.ok = run.generated && saved && figures.hostErrors == 0;
    return figures;
}

Figures GenerateDirectly(bool withMarks)
{
    return Finish(GenerateBooklet(Input(), Folder().File(""), "direct.pdf", withMarks, false), "direct.pdf");
}

Figures GenerateThroughIdleLoop(bool withMarks)
{
    return Finish(GenerateBooklet(Input(), Folder().File(""), "idle.pdf", withMarks, true), "idle.pdf");
}

void Report(benchmark::State& state, const Figures& run, const Peers& peers)
{
    const Figures& copy = peers.copy;
    if (!run.ok || !copy.ok) {
        state.SkipWithError(run.ok ? "the qpdf copy failed" : "the generation failed");
        return;
    }
    state.SetIterationTime(run.seconds);
    state.counters["qpdf_copy_ms"] = copy.seconds * 1000;
    state.counters["ratio_to_copy"] = run.seconds / copy.seconds;
    state.counters["peak_ratio_to_copy"] = static_cast<double>(run.peakKilobytes) / copy.peakKilobytes;
    state.counters["output_pages"] = run.outputPages;
    state.counters["output_MB"] = static_cast<double>(run.outputBytes) / 1e6;
    state.counters["copy_MB"] = static_cast<double>(copy.outputBytes) / 1e6;
    const double inputBytes = static_cast<double>(fs::file_size(Input()));
    state.counters["input_MB"] = inputBytes / 1e6;
    // What the booklet adds to the pages it places, in per cent of the input.
    state.counters["output_growth_pct"] = (static_cast<double>(run.outputBytes) / inputBytes - 1) * 100;
    state.counters["peak_MB"] = static_cast<double>(run.peakKilobytes) / 1024;
    state.counters["qpdf_peak_MB"] = static_cast<double>(copy.peakKilobytes) / 1024;
    // Every child starts from the benchmark's own memory: no peak reads below it.
    const long floorKilobytes = InChild([] { return Figures{0, 0, 0, 0, 0, true}; }).peakKilobytes;
    state.counters["floor_MB"] = static_cast<double>(floorKilobytes) / 1024;
    if (peers.mutoolCopy.ok)
        state.counters["mutool_merge_ratio_to_copy"] = peers.mutoolCopy.seconds / copy.seconds;
    if (peers.mutoolBooklet.ok) {
        state.counters["mutool_booklet_ratio_to_copy"] = peers.mutoolBooklet.seconds / copy.seconds;
        state.counters["mutool_booklet_peak_ratio_to_copy"] =
            static_cast<double>(peers.mutoolBooklet.peakKilobytes) / copy.peakKilobytes;
    }
}

void Run(benchmark::State& state, const fs::path& input, Figures (*generate)())
{
    Input() = input;
    for (auto _ : state) {
        Peers peers;
        peers.copy = QpdfCopy(Folder().File("copy.pdf"));
        if (MutoolInstalled()) {
            peers.mutoolCopy = MutoolCopy(Folder().File("mutool.pdf"));
            peers.mutoolBooklet = MutoolBooklet(Folder().File("mutoolbooklet.pdf"));
        }
        const Figures run = InChild(generate);
        Report(state, run, peers);
    }
}

void BM_BookletThroughHandlers(benchmark::State& state)
{
    Run(state, Folder().Input(), [] { return GenerateDirectly(false); });
}

void BM_BookletThroughIdleLoop(benchmark::State& state)
{
    Run(state, Folder().Input(), [] { return GenerateThroughIdleLoop(false); });
}

void BM_BookletWithMarksThroughHandlers(benchmark::State& state)
{
    Run(state, Folder().Input(), [] { return GenerateDirectly(true); });
}

void BM_BookletWithMarksThroughIdleLoop(benchmark::State& state)
{
    Run(state, Folder().Input(), [] { return GenerateThroughIdleLoop(true); });
}

// The argument is the page count of the realistic input. The language file is read as at the
// program's start, so that the info line is set in its texts, not in their keys.
void RunRealistic(benchmark::State& state, Figures (*generate)())
{
    LoadLanguage("EN", TROVANE_LANGUAGE_FOLDER);
    const fs::path input = RealisticPdf(static_cast<int>(state.range(0)));
    if (!fs::exists(input)) {
        state.SkipWithError("the realistic input cannot be written");
        return;
    }
    Run(state, input, generate);
}

void BM_RealisticBookletThroughIdleLoop(benchmark::State& state)
{
    RunRealistic(state, [] { return GenerateThroughIdleLoop(false); });
}

// With trim marks, a colour bar and an info line on every sheet side: the output's growth.
void BM_RealisticBookletWithMarksThroughIdleLoop(benchmark::State& state)
{
    RunRealistic(state, [] { return GenerateThroughIdleLoop(true); });
}

// The realistic inputs of 1,000 and 10,000 pages, each run three times.
void RealisticRuns(benchmark::internal::Benchmark* runs)
{
    runs->Arg(1000)->Arg(10000)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_BookletThroughHandlers)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookletThroughIdleLoop)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookletWithMarksThroughHandlers)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookletWithMarksThroughIdleLoop)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RealisticBookletThroughIdleLoop)->Apply(RealisticRuns);
BENCHMARK(BM_RealisticBookletWithMarksThroughIdleLoop)->Apply(RealisticRuns);
