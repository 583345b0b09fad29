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
#include "tests/fuzz/fuzzinput.h"

namespace {

constexpr ExtensionId kExtension = 7;

// The folder the imposed documents are saved into: made once for the process, emptied after
// each input and removed at the end. Making and removing it for each input cost more than
// reading a small PDF.
class OutputFolder {
public:
    OutputFolder() : m_path(FuzzScratchFolder() / ("fuzz_pdfhost-out-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_path);
    }
    ~OutputFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    void Empty() const
    {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(m_path, ignored))
            std::filesystem::remove_all(entry.path(), ignored);
    }

private:
    std::filesystem::path m_path;
};

const OutputFolder& Output()
{
    static const OutputFolder folder;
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
    host.View().SetSaving(wxString::FromUTF8(Output().Path().u8string()), true);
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
    Output().Empty();
}

void ReadPdfPages(const wxString& path, PageSources& sources, int usageKey)
{
    std::vector<int> keys{usageKey};
    sources.CreateGroup(0);
    HostBridge::SetBlockingWait(true);
    sources.LoadPdf(path, 0, &keys, kUnitMillimetre);
    HostBridge::SetBlockingWait(false);
}
