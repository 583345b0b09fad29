/*
 * Runs the PDF engine inside the fuzzing process without a host thread: a posted request is
 * dispatched on the spot, and the poster goes on once it has been executed. DirectHost connects
 * the services, event target, model link and sink for one input; its destructor disconnects them
 * and empties the output folder, which stays for the next input. ReadPdfPages loads a file over
 * these connections, so a DirectHost has to be alive around the call.
 */
#include "tests/fuzz/fuzzdirecthost.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include "host/pdfengine.h"
#include "host/pdfrequest.h"
#include "host/threadevents.h"
#include "model/hostlink.h"
#include "model/pagesources.h"
#include "tests/fuzz/fuzzinput.h"

namespace {

constexpr ExtensionId kExtension = 7;

// The folder the imposed documents are saved into: made and opened once for the process,
// emptied after each input and removed at the end. Making it, or only opening it, for each
// input costs more than reading a small PDF.
class OutputFolder {
public:
    OutputFolder() : m_path(FuzzScratchFolder() / ("fuzz_pdfhost-out-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_path);
        m_listing.reset(::opendir(m_path.c_str()));
    }
    ~OutputFolder()
    {
        // The listing is closed before the folder it reads is removed.
        m_listing.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    void Empty() const
    {
        // If the folder could not be opened, its entries are found by path instead.
        if (!m_listing) {
            std::error_code ignored;
            for (const auto& entry : std::filesystem::directory_iterator(m_path, ignored))
                std::filesystem::remove_all(entry.path(), ignored);
            return;
        }
        ::rewinddir(m_listing.get());
        // The listing stays open between inputs, so without the rewind the next pass would start
        // where the last one ended.
        while (const dirent* entry = ::readdir(m_listing.get())) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            // With flags 0 this removes files but not folders; a subfolder fails here and is
            // removed with its contents below.
            if (::unlinkat(::dirfd(m_listing.get()), name.c_str(), 0) != 0) {
                std::error_code ignored;
                std::filesystem::remove_all(m_path / name, ignored);
            }
        }
    }

private:
    struct CloseListing {
        void operator()(DIR* listing) const { ::closedir(listing); }
    };
    std::filesystem::path m_path;
    std::unique_ptr<DIR, CloseListing> m_listing;
};

const OutputFolder& Output()
{
    static const OutputFolder folder;
    return folder;
}

} // namespace

bool DirectSink::Post(int code, std::unique_ptr<PdfRequest> request, bool, bool)
{
    // The engine only borrows the record, which is deleted when this returns.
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
    // The sink comes last, when all that a dispatched request may need is in place.
    HostBridge::SetRequestSink(&sink);
}

DirectHost::~DirectHost()
{
    // Documents close while the engine still has its services. The pointers are then cleared here
    // because the members they point to are destroyed right after this body.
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
