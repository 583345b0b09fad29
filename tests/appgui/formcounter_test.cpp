// The forms of a generation counted before it runs: the count draws every sheet as the
// generation does, through a link of its own, and leaves the job and the installed link alone.
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include <wx/font.h>

#include "app/formcounter.h"
#include "model/markssettings.h"
#include "tests/engine/layoutfixture.h"
#include "tests/model/recordinghostlink.h"

namespace {

constexpr int kInfoLine = 3761;

// Pages of 100 x 150 two to a one-sided sheet, trim marks and the info line on, and no font
// chosen yet: the info line's font is checked at the first drawing that places it.
struct CountedJob : LayoutJob {
    explicit CountedJob(int pageCount)
    {
        AddPages(pageCount, 100, 150);
        Impo& impo = Grid(1, 2);
        FixGaps(impo, 10);
        impo.oneSided = true;
        impo.GetMarks().SetOption(3755, true); // trim marks
        impo.GetMarks().SetOption(kInfoLine, true);
    }
};

} // namespace

TEST(FormCounter, CountsEveryPlacedPageAndLeavesTheMarksAsTheyWere)
{
    RecordingHostLink host;
    int asked = 0;
    int posted = 0;
    host.checkedFont = [&](int size, wxFontFamily, wxFontStyle, wxFontWeight, const wxString&) {
        ++asked;
        return wxFont(wxFontInfo(size).Family(wxFONTFAMILY_SWISS));
    };
    host.placePage = [&](const DPoint&, const SourcePage&, const DPoint&, const DPoint&, double, int, const DRect&) {
        ++posted;
    };
    host.addText = [&](const DPoint&, const wxString&, const DPoint&, const wxString&, double, const CmykColour&, int,
                       bool) { ++posted; };
    CountedJob job(5);
    const MarksSettings before = job.First().GetMarks();

    EXPECT_EQ(FormCounter::Count({&job.First()}), 5);

    EXPECT_TRUE(job.First().GetMarks() == before) << "the count changed the marks settings";
    EXPECT_EQ(job.First().GetMarks().GetFontFace(), before.GetFontFace());
    EXPECT_TRUE(job.First().GetMarks().GetOption(kInfoLine));
    EXPECT_EQ(asked, 0) << "the count asked the host for a font";
    EXPECT_EQ(posted, 0) << "the count posted to the installed link";
    EXPECT_EQ(HostLink::Install(&host), &host) << "the count left another link installed";
}

// The job check runs on a thread of its own and asks HostLink::Get() while the GUI thread
// counts: it must reach the host, never the counter. A reader asks all through a count of
// many sheets; a link put in place for the count, however briefly, is met with near certainty.
TEST(FormCounter, AnotherThreadGetsTheInstalledLinkAllThroughACount)
{
    RecordingHostLink host;
    CountedJob job(400);
    std::atomic<bool> reading{false};
    std::atomic<bool> counted{false};
    std::atomic<int> others{0};
    std::thread reader([&] {
        reading = true;
        while (!counted) {
            if (&HostLink::Get() != &host)
                ++others;
        }
    });
    while (!reading)
        std::this_thread::yield();
    int forms = 0;
    for (int run = 0; run < 5; ++run)
        forms = FormCounter::Count({&job.First()});
    counted = true;
    reader.join();
    EXPECT_EQ(forms, 400);
    EXPECT_EQ(others.load(), 0) << "another thread met a link other than the installed one";
}
