/*
 * Sets the host link's callbacks to small versions that take page counts from text files, so code
 * that loads sources can run in a test. Counting and refreshing both go through ReadCounts, while
 * opening builds the pages and inserts them into a group. Tests read the two counters to see how
 * often the host was asked, and set failReading to make opening fail.
 */
#pragma once

#include <fstream>
#include <vector>

#include "model/pagesources.h"
#include "model/sourcepage.h"
#include "tests/model/recordinghostlink.h"

// Plays the host for tests whose source files are small text files: a file's content is its
// page count, and a file without a number in it cannot be read.
class FilePageHost : public RecordingHostLink {
public:
    FilePageHost()
    {
        countSourcePages = [](SourceFileRegistry& registry) { ReadCounts(registry); };
        // The callback keeps this object's address, so the host must stay where it is for as long
        // as the callback may run.
        refreshPages = [this](PageSources&, SourceFileRegistry& registry, LengthUnit) {
            ++refreshCount;
            ReadCounts(registry);
        };
        openSource = [this](const wxString& path, PageSources& sources, int groupId, std::vector<int>* keys,
                            LengthUnit, SourceFileRegistry& registry, int firstPage, int insertAt) {
            ++openCount;
            const int count = PagesIn(path);
            sources.SetSourcesValid(count >= 0 && !failReading);
            if (!sources.AreSourcesValid())
                return;
            // firstPage is the number of pages to skip: with 2 and a count of 5, pages 3, 4 and 5
            // are inserted.
            for (int number = firstPage + 1; number <= count; ++number) {
                SourcePage page = SourcePage::SourcePageForFile(path, number);
                for (int key : keys ? *keys : std::vector<int>())
                    page.Include(key);
                // A given position moves on with each page, so three pages inserted at 4 land at
                // 4, 5 and 6 in reading order.
                sources.InsertPage(page, groupId, insertAt < 0 ? -1 : insertAt++);
            }
            registry.Add(path, count);
        };
    }

    static int PagesIn(const wxString& path)
    {
        std::ifstream in(path.utf8_string());
        int count = -1;
        return in >> count ? count : -1;
    }

    static void ReadCounts(SourceFileRegistry& registry)
    {
        for (int i = 0; i < registry.GetCount(); ++i)
            registry.SetPageCountAndStampAt(PagesIn(registry.GetPath(i)), i);
    }

    bool failReading = false;
    int refreshCount = 0;
    int openCount = 0;
};
