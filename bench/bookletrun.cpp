#include "bench/bookletrun.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "bench/cputime.h"
#include "bench/hostanswers.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "host/bridgehostlink.h"
#include "host/hostbridge.h"
#include "host/pdfengine.h"
#include "host/pdfrequest.h"
#include "host/pluginentry.h"
#include "host/requestwrappers.h"
#include "model/hostlink.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/markssettings.h"
#include "model/pagesources.h"
#include "platform/pdfhost/hostlog.h"
#include "platform/pdfhost/hostprogram.h"
#include "platform/pdfhost/hostserviceset.h"

namespace {

namespace fs = std::filesystem;

constexpr ExtensionId kExtension = 7;

// Executes each request as it is posted, on the posting thread.
class DirectSink : public HostBridge::RequestSink {
public:
    bool Post(int code, std::unique_ptr<PdfRequest> request, bool, bool) override
    {
        PdfEngine::Dispatch(code, request.get());
        return true;
    }
};

// The host's services handed to the plug-in as its setup receives them, the GUI side's
// answers and the bridge's link for the model.
struct PlugInHost {
    HostLog log;
    HostServiceSet host{log};
    HostAnswers answers;
    BridgeHostLink link;

    explicit PlugInHost(const fs::path& folder)
    {
        HostServices services = host.Services();
        services.extensionId = kExtension;
        std::uint32_t version = 0;
        HandshakeRecord record;
        PlugInMain(kHostHandshakeVersion, &version)(kHostHandshakeVersion, services, record);
        host.View().SetSaving(wxString::FromUTF8((folder / "").u8string()), true);
        SetThreadEventTarget(&answers);
        HostLink::Install(&link);
        HostBridge::Start();
        HostBridge::SetStopped(false);
    }
};

// The pages are read through the bridge, waited for as at the start of the main window.
std::unique_ptr<ImpoJob> MakeBooklet(const fs::path& input, bool withMarks)
{
    auto job = std::make_unique<ImpoJob>(kUnitMillimetre, kUnitPoint, nullptr);
    Impo& impo = *job->GetImpositions().GetImpoAt(0);
    std::vector<int> keys{impo.GetKey()};
    job->GetSources().CreateGroup(0);
    // Reading the pages and the info line's face ask the host and wait for its answers.
    HostBridge::SetBlockingWait(true);
    job->GetSources().LoadPdf(wxString::FromUTF8(input.u8string()), 0, &keys, kUnitMillimetre);
    impo.SetGridSize(1, 2, false);
    impo.kind = Impo::kKindBooklet;
    MarksSettings& marks = impo.GetMarks();
    marks.SetOption(ControlId::kTrimMarks, true);
    if (withMarks) {
        marks.SetOption(ControlId::kColourBar, true);
        marks.SetOption(ControlId::kInfoLine, true);
        marks.SetText(ControlId::kMarksText, wxString::FromUTF8("Zakázka č. 7, řez ů"));
        marks.SetText(ControlId::kMarksFontFace, "DejaVu Sans");
    }
    HostBridge::SetBlockingWait(false);
    impo.Recalculate(false);
    return job;
}

// What the controller posts for one document; true when the booklet had sheets.
bool PostGeneration(Impo& impo, const std::string& name)
{
    HostBridge::PostRequest(kRequestBeginGeneration, std::make_unique<PdfRequest>(), false, false);
    const bool generated = impo.Generate();
    HostBridge::RequestFinishOutput(wxString::FromUTF8(name));
    HostBridge::RequestEndGeneration();
    return generated;
}

BookletRun Generate(PlugInHost& host, const fs::path& input, bool withMarks, const std::string& name)
{
    BookletRun run;
    const auto read = std::chrono::steady_clock::now();
    const std::unique_ptr<ImpoJob> job = MakeBooklet(input, withMarks);
    Impo& impo = *job->GetImpositions().GetImpoAt(0);
    run.readSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - read).count();
    const auto start = std::chrono::steady_clock::now();
    run.generated = PostGeneration(impo, name);
    host.answers.WaitForEnd();
    run.end = std::chrono::steady_clock::now();
    run.endCpuSeconds = CpuSeconds();
    run.seconds = std::chrono::duration<double>(run.end - start).count();
    run.hostErrors = host.answers.Errors();
    return run;
}

} // namespace

BookletRun GenerateBooklet(const fs::path& input, const fs::path& folder, const std::string& name, bool withMarks,
                           bool throughIdleLoop, bool inputOpenInViewer)
{
    UseOneHeapForAllThreads();
    PlugInHost host(folder);
    if (inputOpenInViewer)
        host.host.View().OpenDocument(wxString::FromUTF8(input.u8string()));
    if (!throughIdleLoop) {
        DirectSink sink;
        HostBridge::SetRequestSink(&sink);
        return Generate(host, input, withMarks, name);
    }
    // As in the host program, the host's idle loop runs on the main thread and the job lives
    // on a thread of its own, the GUI side's.
    HostView& view = host.host.View();
    const HostCallback idle = host.host.Core().CreateCallback(kExtension, &HostIdleProc);
    view.RegisterIdleProc(idle, nullptr, kIdlePeriodTicks);
    std::atomic<bool> stop{false};
    BookletRun run;
    std::thread guiThread([&] {
        run = Generate(host, input, withMarks, name);
        stop = true;
        view.WakeIdleLoop();
    });
    while (!stop) {
        view.Tick();
        view.WaitForNextTick();
    }
    guiThread.join();
    return run;
}
