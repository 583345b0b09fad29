#pragma once

#include <functional>

#include <wx/string.h>

// What the model needs of the host bridge, which sits above it: the bridge installs these.
// Until it does, no document counts as changed in the host and there are no previews to drop.
namespace HostLink {

using DocumentMarkedTest = std::function<bool(const wxString& path)>;
using PreviewCacheClearer = std::function<void()>;

// Each returns the one it replaces.
DocumentMarkedTest SetDocumentMarkedTest(DocumentMarkedTest test);
PreviewCacheClearer SetPreviewCacheClearer(PreviewCacheClearer clear);

// Whether the host reported the document at the path as changed.
bool IsHostDocumentMarked(const wxString& path);

// Drops every page preview that no window uses.
void ClearPreviewCache();

} // namespace HostLink
