#pragma once

#include <functional>
#include <vector>

#include "model/hostlink.h"

// Plays the host for the model's tests: each hook that a test sets answers in place of the
// host; the others behave as without a host. Installed for the life of the object.
class RecordingHostLink : public HostLink {
public:
    RecordingHostLink() : m_previous(HostLink::Install(this)) {}
    ~RecordingHostLink() override { HostLink::Install(m_previous); }
    RecordingHostLink(const RecordingHostLink&) = delete;
    RecordingHostLink& operator=(const RecordingHostLink&) = delete;

    std::function<bool(const wxString& path)> documentMarked;
    std::function<void()> clearPreviews;
    std::function<void(SourceFileRegistry& registry)> countSourcePages;
    std::function<bool(PageSources& sources, SourceFileRegistry& registry, LengthUnit unit)> checkPages;
    std::function<void(PageSources& sources, SourceFileRegistry& registry, LengthUnit unit)> refreshPages;
    std::function<void(const wxString& path, PageSources& sources, int groupId, std::vector<int>* usageKeys,
                       LengthUnit unit, SourceFileRegistry& registry, int firstPage, int insertAt)>
        openSource;
    std::function<void(const wxString& path, MarkStrip& strip, SourceFileRegistry& registry, LengthUnit unit)>
        readStripPage;
    std::function<void(MarkStrip& strip, SourceFileRegistry& registry)> countStripPages;
    std::function<FileChoice(const wxString& missingPath, wxString& chosenPath)> chooseFile;

    bool IsHostDocumentMarked(const wxString& path) override { return documentMarked && documentMarked(path); }
    void ClearPreviewCache() override
    {
        if (clearPreviews)
            clearPreviews();
    }
    void RequestSourcePageCounts(SourceFileRegistry& registry) override
    {
        if (countSourcePages)
            countSourcePages(registry);
    }
    bool RequestCheckPages(PageSources& sources, SourceFileRegistry& registry, LengthUnit unit) override
    {
        return checkPages && checkPages(sources, registry, unit);
    }
    void RequestRefreshPages(PageSources& sources, SourceFileRegistry& registry, LengthUnit unit) override
    {
        if (refreshPages)
            refreshPages(sources, registry, unit);
    }
    void RequestOpenSource(const wxString& path, PageSources& sources, int groupId, std::vector<int>* usageKeys,
                           LengthUnit unit, SourceFileRegistry& registry, int firstPage, int insertAt) override
    {
        if (openSource)
            openSource(path, sources, groupId, usageKeys, unit, registry, firstPage, insertAt);
    }
    void RequestReadStripPage(const wxString& path, MarkStrip& strip, SourceFileRegistry& registry,
                              LengthUnit unit) override
    {
        if (readStripPage)
            readStripPage(path, strip, registry, unit);
    }
    void RequestStripPageCount(MarkStrip& strip, SourceFileRegistry& registry) override
    {
        if (countStripPages)
            countStripPages(strip, registry);
    }
    FileChoice ChooseMissingFile(const wxString& missingPath, wxString& chosenPath) override
    {
        return chooseFile ? chooseFile(missingPath, chosenPath) : FileChoice::Unavailable;
    }

private:
    HostLink* m_previous;
};
