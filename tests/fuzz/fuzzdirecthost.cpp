#include "tests/fuzz/fuzzdirecthost.h"

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "host/pdfengine.h"
#include "host/pdfrequest.h"
#include "host/threadevents.h"
#include "model/hostlink.h"
#include "model/pagesources.h"

namespace {

constexpr ExtensionId kExtension = 7;

std::filesystem::path OutputFolder()
{
    const auto folder =
        std::filesystem::temp_directory_path() / ("fuzz_pdfhost-out-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace

bool DirectSink::Post(int code, std::unique_ptr<PdfRequest> request, bool, bool)
{
    PdfEngine::Dispatch(code, request.get());
    return true;
}

DirectHost::DirectHost()
{
    HostServices services = host.Services();
    services.extensionId = kExtension;
    PdfEngine::SetHostServices(services);
    host.View().SetSaving(wxString::FromUTF8(OutputFolder().u8string()), true);
    SetThreadEventTarget(&answers);
    HostLink::Install(&link);
    HostBridge::Start();
    HostBridge::SetStopped(false);
    HostBridge::SetRequestSink(&sink);
}

DirectHost::~DirectHost()
{
    PdfEngine::CloseReadDocuments();
    HostBridge::SetRequestSink(nullptr);
    HostLink::Install(nullptr);
    SetThreadEventTarget(nullptr);
    PdfEngine::SetHostServices(HostServices());
    std::error_code ignored;
    std::filesystem::remove_all(OutputFolder(), ignored);
}

void ReadPdfPages(const wxString& path, PageSources& sources, int usageKey)
{
    std::vector<int> keys{usageKey};
    sources.CreateGroup(0);
    HostBridge::SetBlockingWait(true);
    sources.LoadPdf(path, 0, &keys, kUnitMillimetre);
    HostBridge::SetBlockingWait(false);
}
