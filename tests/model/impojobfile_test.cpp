// A whole job written in the controller's order and read back.
#include <gtest/gtest.h>

#include <vector>

#include "engine/impo.h"
#include "foundation/jobfile.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagesources.h"
#include "tests/support/tempdir.h"

namespace {

// These keys open groups in the job file. The literals do not fit a signed 32-bit integer, so the
// cast turns them into negative values, which keeps them apart from the small positive keys used
// for single values.
constexpr std::int32_t kHeaderKey = static_cast<std::int32_t>(0x80000001);
constexpr std::int32_t kImpoGroupKey = static_cast<std::int32_t>(0x80000002);
constexpr std::int32_t kGroupListKey = static_cast<std::int32_t>(0x80000009);

// Three impositions with keys 0, 2 and 3 (key 1 was removed), each with its own grid,
// gaps and marks, one of them with a strip mark; two page groups when with pages.
std::unique_ptr<ImpoJob> MakeJob(bool withPages)
{
    auto job = std::make_unique<ImpoJob>(kUnitMillimetre, kUnitPoint, nullptr);
    job->SetJobMode(2);
    ImpoList& list = job->GetImpositions();
    list.AddImpo(-1);
    const int b = list.AddImpo(-1);
    const int c = list.AddImpo(-1);
    // Leaves a gap in the keys, so that a key and a position in the list differ. Loading numbers
    // the impositions 0, 1, 2, and only with such a gap can the test tell whether usage keys were
    // translated.
    list.RemoveImpo(1);
    list.SetRestrict(false);
    list.SetMaxBleed(2.5);

    Impo& second = *list.FindImpo(b);
    second.SetName("Second");
    // The grid size has to be set before the gaps and positions are touched: index 4 below needs
    // the larger grid and does not exist in a new 1 by 2 one.
    second.SetGridSize(2, 3, false);
    second.columnGaps[0] = GridGap(4.5, true);
    second.columnGaps[1] = GridGap(-1, false);
    second.rowGaps[0] = GridGap(6, true);
    second.margins = Margins(1, 2, 3, 4);
    second.positions[4].SetPage(1, 3, true);
    second.positions[4].SetWidth(100);
    second.positions[4].SetHeight(140);
    second.GetMarks().SetOption(3777, true);
    second.GetMarks().SetOption(3729, true);
    second.GetMarks().GetStrip().Set("/strips/Bar.pdf", Margins(1, 1, 1, 1), DRect(0, 0, 200, 10), FixedRect(),
                                     FixedRect(), 1, 0);
    // The path must match the strip set above, since saving purges the registry and the comparison
    // expects this one entry with time 654.
    list.GetRegistry().AddWithStamp("/strips/Bar.pdf", 1, 321, 654);

    Impo& third = *list.FindImpo(c);
    third.SetGridSize(3, 1, false);
    third.rowGaps[1] = GridGap(2, false);
    third.oneSided = true;
    third.creepOn = true;
    third.paperThickness = 0.1;
    third.repeatOn = true;
    third.repeatCount = 3;
    third.GetMarks().SetOption(3761, true);
    third.GetMarks().SetText(10, "Proof");
    third.GetMarks().SetValue(3914, 7);

    // Loading builds the info font, which names the face the system uses.
    for (int i = 0; i < list.GetCount(); ++i)
        list.GetImpoAt(i)->GetMarks().UpdateFont();
    if (withPages) {
        PageSources& sources = job->GetSources();
        sources.CreateGroup(0);
        sources.CreateGroup(4);
        for (int number = 1; number <= 3; ++number) {
            SourcePage page = SourcePage::SourcePageForFile("/src/a.pdf", number);
            // Page 2 belongs to the imposition with key 2, pages 1 and 3 to key 0. The next line
            // puts page 3 into group 4, so group 0 ends up with two pages.
            page.Include(number == 2 ? b : 0);
            sources.InsertPage(page, number == 3 ? 4 : 0, -1);
        }
        sources.GetRegistry().AddWithStamp("/src/a.pdf", 3, 111, 222);
    }
    return job;
}

// Writes the header with its settings, then the strip files, the impositions and, for a full job,
// the source registry and the page groups. ReadJob relies on this layout, so a change here needs
// the matching change there.
bool WriteJob(const ImpoJob& constJob, const wxString& path, bool withPages)
{
    // Saving purges the registries, as the controller's saver does.
    auto job = constJob.Clone();
    ImpoList& list = job->GetImpositions();
    PageSources& sources = job->GetSources();
    JobFile writer(path, true);
    writer.WriteInt(0, kHeaderKey).WriteInt(withPages ? 1 : 3, 1).WriteInt(list.GetCount(), 2);
    writer.WriteInt(job->GetAutoFillCheck() ? 1 : 0, 3).WriteInt(list.GetRestrict() ? 1 : 0, 237);
    writer.WriteDouble(list.GetMaxBleed(), 238);
    if (withPages) {
        // The id list is a group nested inside the header and must be closed before the units are
        // written, or they would end up inside it.
        writer.WriteInt(sources.GetGroupCount(), kGroupListKey);
        for (int i = 0; i < sources.GetGroupCount(); ++i)
            writer.WriteInt(sources.GetGroupIdAt(i), 91);
        writer.EndGroup();
    }
    writer.WriteInt(job->GetLengthUnit(), 4).WriteInt(job->GetWidthUnit(), 5).EndGroup();
    list.SaveStripFiles(writer);
    int n = 0;
    for (const Impo* impo = list.GetFirstImpo(); impo; impo = list.GetNextImpo(impo->GetKey())) {
        // Writes a running number instead of the imposition's key: keys 0, 2 and 3 are stored as
        // groups 0, 1 and 2, so the reader can find them by counting.
        writer.WriteInt(n++, kImpoGroupKey);
        impo->Save(writer);
        writer.EndGroup();
    }
    if (withPages) {
        sources.PurgeRegistry();
        sources.GetRegistry().Save(writer, SourceFileRegistry::kSourceFilesKey);
        for (int i = 0; i < sources.GetGroupCount(); ++i)
            sources.GetGroup(sources.GetGroupIdAt(i)).Save(writer);
    }
    return writer.Close();
}

// Rebuilds a job from the file. storedKeys lists the impositions' old keys in file order and is
// matched by position with the keys handed out while loading, so {0, 2, 3} pairs with {0, 1, 2}.
std::unique_ptr<ImpoJob> ReadJob(const wxString& path, bool withPages, const std::vector<int>& storedKeys)
{
    auto job = std::make_unique<ImpoJob>(kUnitMillimetre, kUnitPoint, nullptr);
    job->SetJobMode(2);
    JobFile reader(path, false);
    EXPECT_TRUE(reader.FindKey(kHeaderKey, false, false));
    const int count = reader.GetInt(0, 2, true);
    ImpoList& list = job->GetImpositions();
    list.SetRestrict(reader.GetInt(1, 237, true) != 0);
    list.SetMaxBleed(reader.GetDouble(5.0, 238, true));
    std::vector<int> groupIds;
    if (withPages && reader.FindKey(kGroupListKey, true, false)) {
        // Reads ids until one is missing, so the stored count is not needed; 30 is the upper
        // limit.
        for (int i = 0; i < 30; ++i) {
            std::int32_t id = -1;
            if (!reader.ReadIntChecked(id, 91, true))
                break;
            groupIds.push_back(id);
        }
        // Returns to the header group, where the units follow the id list.
        reader.LeaveGroup();
    }
    const LengthUnit unit = reader.GetInt(kUnitMillimetre, 4, true);
    const LengthUnit widthUnit = reader.GetInt(kUnitPoint, 5, true);
    reader.LeaveGroup();

    // A new job already has one imposition, which would otherwise stay in front of the loaded ones
    // and make the count one too high.
    list.Clear();
    std::vector<int> newKeys;
    for (int n = 0; n < count; ++n) {
        const int key = list.AddImpo(-1);
        newKeys.push_back(key);
        Impo& impo = *list.FindImpo(key);
        EXPECT_TRUE(reader.FindIntValue(n, kImpoGroupKey, false));
        // Key and name are read here, ahead of Load. The key only has to be present; the
        // translation uses the caller's storedKeys.
        std::int32_t storedKey = -1;
        EXPECT_TRUE(reader.ReadIntChecked(storedKey, Impo::kKeyKey, true));
        wxString name;
        EXPECT_TRUE(reader.ReadStringChecked(name, Impo::kNameKey, true));
        impo.SetName(name);
        EXPECT_TRUE(impo.Load(reader, unit, widthUnit));
        reader.LeaveGroup();
    }
    // The first loaded imposition becomes current, so the file must hold at least one; front() on
    // an empty vector is undefined.
    list.SetCurrentImpo(newKeys.front(), false);
    // The strip files stand before the impositions in the file but are loaded after them, so this
    // call has to find its way back to them.
    list.LoadStripFiles(reader, true);
    if (withPages) {
        PageSources& sources = job->GetSources();
        sources.GetRegistry().Load(reader, SourceFileRegistry::kSourceFilesKey);
        for (int id : groupIds) {
            // The group must exist under its stored id before its pages can be loaded into it.
            sources.CreateGroup(id);
            EXPECT_TRUE(sources.GetGroup(id).Load(reader, id, false, storedKeys, newKeys, job->GetLengthUnit()));
        }
    }
    EXPECT_TRUE(reader.Close());
    return job;
}

void ExpectSameImpo(const Impo& a, const Impo& b)
{
    SCOPED_TRACE(a.GetName().utf8_string());
    EXPECT_EQ(a.GetName(), b.GetName());
    EXPECT_EQ(a.rows, b.rows);
    EXPECT_EQ(a.columns, b.columns);
    // The loop indexes both vectors with one counter, so unequal sizes must end the comparison
    // here. ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(a.positions.size(), b.positions.size());
    for (std::size_t i = 0; i < a.positions.size(); ++i) {
        for (bool side : {false, true}) {
            EXPECT_EQ(a.positions[i].GetPageIndex(side), b.positions[i].GetPageIndex(side)) << i;
            EXPECT_EQ(a.positions[i].GetPageSource(side), b.positions[i].GetPageSource(side)) << i;
        }
        EXPECT_TRUE(a.positions[i].GetRect().IsEqual(b.positions[i].GetRect())) << i;
    }
    ASSERT_EQ(a.rowGaps.size(), b.rowGaps.size());
    for (std::size_t i = 0; i < a.rowGaps.size(); ++i) {
        EXPECT_DOUBLE_EQ(a.rowGaps[i].value, b.rowGaps[i].value);
        EXPECT_EQ(a.rowGaps[i].fixed, b.rowGaps[i].fixed);
    }
    ASSERT_EQ(a.columnGaps.size(), b.columnGaps.size());
    for (std::size_t i = 0; i < a.columnGaps.size(); ++i) {
        EXPECT_DOUBLE_EQ(a.columnGaps[i].value, b.columnGaps[i].value);
        EXPECT_EQ(a.columnGaps[i].fixed, b.columnGaps[i].fixed);
    }
    EXPECT_TRUE(a.margins.IsEqual(b.margins));
    EXPECT_EQ(a.oneSided, b.oneSided);
    EXPECT_EQ(a.creepOn, b.creepOn);
    EXPECT_DOUBLE_EQ(a.paperThickness, b.paperThickness);
    EXPECT_EQ(a.repeatOn, b.repeatOn);
    EXPECT_EQ(a.repeatCount, b.repeatCount);
    EXPECT_TRUE(a.GetMarks().IsSameSettings(b.GetMarks()));
    EXPECT_TRUE(a.GetMarks() == b.GetMarks());
    // Compares these nine options one by one, in addition to the two comparisons of the marks as a
    // whole.
    for (int id = 4065; id <= 4073; ++id)
        EXPECT_EQ(a.GetMarks().GetOption(id), b.GetMarks().GetOption(id));
}

void ExpectSameImpositions(const ImpoList& a, const ImpoList& b)
{
    EXPECT_EQ(a.GetRestrict(), b.GetRestrict());
    EXPECT_DOUBLE_EQ(a.GetMaxBleed(), b.GetMaxBleed());
    ASSERT_EQ(a.GetCount(), b.GetCount());
    // Walks both lists in step, each by its own keys, because the second imposition has key 2 in
    // the written job and key 1 in the loaded one.
    const Impo* read = b.GetFirstImpo();
    for (const Impo* impo = a.GetFirstImpo(); impo; impo = a.GetNextImpo(impo->GetKey())) {
        ASSERT_NE(read, nullptr);
        ExpectSameImpo(*impo, *read);
        read = b.GetNextImpo(read->GetKey());
    }
    ASSERT_EQ(b.GetRegistry().GetCount(), 1);
    EXPECT_EQ(b.GetRegistry().GetPath(0), "/strips/Bar.pdf");
    EXPECT_EQ(b.GetRegistry().GetTime(0), 654);
}

TEST(ImpoJobFile, JobRoundTrip)
{
    const TempDir dir;
    const auto job = MakeJob(true);
    ASSERT_TRUE(WriteJob(*job, dir.FileWx("job.trv"), true));
    const auto read = ReadJob(dir.FileWx("job.trv"), true, {0, 2, 3});
    ExpectSameImpositions(job->GetImpositions(), read->GetImpositions());

    const PageSources& sources = read->GetSources();
    ASSERT_EQ(sources.GetGroupCount(), 2);
    EXPECT_EQ(sources.GetGroupIdAt(1), 4);
    ASSERT_EQ(sources.GetGroup(0).GetCount(), 2);
    EXPECT_EQ(sources.GetGroup(4).GetPage(0).GetPageNumber(), 3);
    // Usage keys follow the impositions to the keys they got in the loaded job.
    EXPECT_TRUE(sources.GetGroup(0).GetPage(1).IsIncluded(1));
    EXPECT_FALSE(sources.GetGroup(0).GetPage(1).IsIncluded(2));
    ASSERT_EQ(sources.GetRegistry().GetCount(), 1);
    EXPECT_EQ(sources.GetRegistry().GetSize(0), 111);
}

TEST(ImpoJobFile, TemplateRoundTripHasNoPages)
{
    const TempDir dir;
    const auto job = MakeJob(false);
    ASSERT_TRUE(WriteJob(*job, dir.FileWx("t.trv"), false));
    {
        // The inner scope ends this reader before ReadJob opens the same file again.
        JobFile reader(dir.FileWx("t.trv"), false);
        EXPECT_FALSE(reader.FindKey(SourceFileRegistry::kSourceFilesKey, false, true));
        EXPECT_FALSE(reader.FindKey(kGroupListKey, false, true));
        reader.Close();
    }
    // A template has no pages and so no usage keys to translate, which is why the list of stored
    // keys may be empty.
    const auto read = ReadJob(dir.FileWx("t.trv"), false, {});
    ExpectSameImpositions(job->GetImpositions(), read->GetImpositions());
    EXPECT_EQ(read->GetSources().GetGroupCount(), 0);
}

} // namespace
