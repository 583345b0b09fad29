#include "model/hostlink.h"

#include <utility>

namespace {

struct Links {
    HostLink::DocumentMarkedTest documentMarked;
    HostLink::PreviewCacheClearer clearPreviews;
};

Links& Installed()
{
    static Links links;
    return links;
}

} // namespace

namespace HostLink {

DocumentMarkedTest SetDocumentMarkedTest(DocumentMarkedTest test)
{
    return std::exchange(Installed().documentMarked, std::move(test));
}

PreviewCacheClearer SetPreviewCacheClearer(PreviewCacheClearer clear)
{
    return std::exchange(Installed().clearPreviews, std::move(clear));
}

bool IsHostDocumentMarked(const wxString& path)
{
    const DocumentMarkedTest& test = Installed().documentMarked;
    return test && test(path);
}

void ClearPreviewCache()
{
    if (Installed().clearPreviews)
        Installed().clearPreviews();
}

} // namespace HostLink
