/*
 * Works the marks palette as a user does, with clicks and combo box choices, and checks what
 * arrives in the current imposition's marks, in the undo history and in the presets file
 * Marks.trv. The fixture's helpers find the controls by id and send the events; the tests then
 * read the state back from the controller, the preset bar or the file. A test that needs a presets
 * file at the start writes it before Open, since the palette reads it then. A test that expects a
 * message box creates its MessageAnswer before the step that raises the box. Job mode, settings
 * notes and held files outlive a single palette, so tests that touch them put them back.
 */
#include "palettes/markspalette.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <sys/stat.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>

#include "foundation/ownedfiles.h"
#include "app/impocontroller.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "foundation/jobfile.h"
#include "app/settingsnotes.h"
#include "foundation/langtext.h"
#include "palettes/markspresets.h"
#include "palettes/markssettingspanel.h"
#include "palettes/paletteids.h"
#include "palettes/palettetable.h"
#include "palettes/pcheckbox.h"
#include "tests/palettes/messageanswer.h"
#include "tests/palettes/palettefixture.h"
#include "tests/palettes/presetsatthelimit.h"
#include "tests/support/filebytes.h"
#include "tests/support/guiwait.h"
#include "tests/support/windowshot.h"
#include "widgets/captionbutton.h"
#include "widgets/paletteframe.h"
#include "widgets/palettepanel.h"

namespace {

// All ten kinds of marks. The tests walk through them to check that each has a box, that none
// stays checked with marks off, and how many the quick mode leaves.
constexpr int kKinds[] = {PaletteId::kTrimMarks, PaletteId::kCentreMarks, PaletteId::kBleedMarks,
                          PaletteId::kRegMarks,  PaletteId::kInnerMarks,  PaletteId::kColourBar,
                          PaletteId::kGreyBar,   PaletteId::kStrip,       PaletteId::kCentreLines,
                          PaletteId::kInfoLine};

class MarksPaletteTest : public PaletteFixture {
protected:
    Impo& Current() { return *Controller().GetCurrentImpo(); }
    wxPCheckBox* Box(int id) { return ById<wxPCheckBox>(id); }
    // Clicks 8 pixels from the left edge at half the height, so the point does not depend on how
    // wide the label makes the box.
    void ClickBox(int id) { Click(Box(id), wxPoint(8, Box(id)->GetSize().y / 2)); }
    wxMarksSettingsPanel* Presets() { return ById<wxMarksSettingsPanel>(PaletteId::kMarksPresets); }
    wxString PresetsFile() { return DataFolder() + "Marks.trv"; }
    // Setting the selection from code sends no event, so the event a user's choice would send is
    // built and processed here. It carries the position, and its handler has run by the time
    // ProcessEvent returns.
    void Choose(int position)
    {
        wxComboBox* combo = Presets()->GetPresetBar()->GetCombo();
        combo->SetSelection(position);
        wxCommandEvent chosen(wxEVT_COMBOBOX, combo->GetId());
        chosen.SetEventObject(combo);
        chosen.SetInt(position);
        combo->GetEventHandler()->ProcessEvent(chosen);
        Settle();
    }
    // The name goes in as the combo box's text, replacing a selected preset's name, and the save
    // button takes it from there.
    void SaveAs(const wxString& name)
    {
        Presets()->GetPresetBar()->GetCombo()->SetValue(name);
        Click(Presets()->GetPresetBar()->GetSaveButton());
    }
};

TEST_F(MarksPaletteTest, EveryClickIsOneMarksStepAndMarksOffShowsNoKind)
{
    wxPaletteFrame* palette = Open(BuildMarksPalette);
    EXPECT_EQ(palette->GetId(), PaletteId::kMarksPalette);
    for (int id : kKinds)
        EXPECT_NE(Box(id), nullptr) << id;
    // Counted after opening, so that only the clicks below are measured.
    const int steps = UndoCount();
    ClickBox(PaletteId::kTrimMarks);
    ClickBox(PaletteId::kRegMarks);
    // Two clicks with the same undo name remain two steps; they are not merged into one.
    EXPECT_EQ(UndoCount(), steps + 2);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/MARKS"));
    EXPECT_TRUE(Current().GetMarks().IsEnabled());

    // This check box switches marks as a whole; the kinds have their own boxes.
    auto* enable = ById<wxCheckBox>(ControlId::kMoreMarksFlagsFirst);
    Click(enable, wxPoint(8, enable->GetSize().y / 2));
    EXPECT_FALSE(Current().GetMarks().IsEnabled());
    for (int id : kKinds)
        EXPECT_FALSE(Box(id)->GetValue()) << id;
    // On again: the kinds stored before come back.
    Click(enable, wxPoint(8, enable->GetSize().y / 2));
    EXPECT_TRUE(Box(PaletteId::kTrimMarks)->GetValue());
    EXPECT_TRUE(Box(PaletteId::kRegMarks)->GetValue());
    // This kind was never checked, so switching marks on restores the stored choice and does not
    // simply check everything.
    EXPECT_FALSE(Box(PaletteId::kInfoLine)->GetValue());
}

// While such a kind is checked, the button that would shrink the palette is disabled, because
// shrinking would hide a kind in use.
TEST_F(MarksPaletteTest, ACheckedExpandedOnlyKindHoldsThePaletteExpanded)
{
    wxPaletteFrame* palette = Open(BuildMarksPalette);
    wxPalettePanel* panel = palette->GetPanel();
    panel->Expand();
    // Update handlers otherwise run when the program is idle. Running them here, children
    // included, makes the button's state current before it is checked.
    palette->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    Settle();
    // Set through the controller and not by a click, so the box has to follow from the refresh.
    Controller().SetJobSetting(PaletteId::kCentreMarks, 1, true);
    palette->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    Settle();
    EXPECT_TRUE(Current().GetMarks().HasCentreMarks());
    EXPECT_FALSE(panel->GetExpandButton()->IsEnabled());
    // Set through undo and redo as well: the refresh sets the box, the update sees it.
    Controller().Undo();
    palette->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(panel->GetExpandButton()->IsEnabled());
    Controller().Redo();
    palette->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(panel->GetExpandButton()->IsEnabled());
    KeepShot(ShootWindow(palette), "markspalette.png");
}

TEST_F(MarksPaletteTest, QuickModeHidesSevenKinds)
{
    wxPaletteFrame* palette = Open(BuildMarksPalette);
    palette->GetPanel()->Expand();
    // Mode 1 is the quick mode. The palette was expanded first, so a hidden kind is hidden by the
    // mode and not by the palette's state.
    wxPaletteFrame::SetJobModeAll(1);
    Settle();
    int shown = 0;
    for (int id : kKinds)
        shown += Box(id)->IsShown() ? 1 : 0;
    // Ten kinds less the seven hidden ones.
    EXPECT_EQ(shown, 3);
    EXPECT_TRUE(Box(PaletteId::kTrimMarks)->IsShown());
    EXPECT_TRUE(Box(PaletteId::kRegMarks)->IsShown());
    EXPECT_TRUE(Box(PaletteId::kInfoLine)->IsShown());
    EXPECT_TRUE(Presets()->IsShown());
    // The mode is set for all palettes at once and would carry over into later tests. A failed
    // EXPECT does not end the test, so this line is still reached.
    wxPaletteFrame::SetJobModeAll(4);
}

TEST_F(MarksPaletteTest, SavingAPresetLeavesTheJobAloneApplyingOneIsOneStep)
{
    Open(BuildMarksPalette);
    ClickBox(PaletteId::kTrimMarks);
    // Taken after the first kind is checked: the save that follows must leave this count as it is.
    const int steps = UndoCount();
    SaveAs("Trim");
    EXPECT_EQ(UndoCount(), steps);
    ClickBox(PaletteId::kRegMarks);
    SaveAs("Both");
    // The new name sorts first and is selected.
    EXPECT_EQ(Presets()->GetPresetBar()->GetString(0), "Both");
    EXPECT_EQ(Presets()->GetPresetBar()->GetSelection(), 0);
    std::vector<NamedMarksSettings> read =
        ReadMarksPresets(PresetsFile(), Controller().GetLengthUnits(), Controller().GetWidthUnits());
    // An ASSERT, because the lines below index both entries.
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].name, "Both");
    EXPECT_EQ(read[1].name, "Trim");

    // The bar's second item holds the first preset: the item's own preset is applied.
    const int before = UndoCount();
    // The job now has trim and registration marks. Applying "Trim" must also switch registration
    // off, and the whole exchange is one undo step.
    Choose(1);
    EXPECT_TRUE(Current().GetMarks().HasTrimMarks());
    EXPECT_FALSE(Current().GetMarks().HasRegMarks());
    EXPECT_EQ(UndoCount(), before + 1);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/MARKS"));
    EXPECT_EQ(Presets()->GetPresetBar()->GetCombo()->GetValue(), "Trim");
    // Any change shows the name as modified.
    ClickBox(PaletteId::kInfoLine);
    // The star follows from comparing the job with the preset: the undo below makes them equal
    // again and the star goes.
    EXPECT_EQ(Presets()->GetPresetBar()->GetCombo()->GetValue(), "Trim*");
    Controller().Undo();
    Settle();
    EXPECT_EQ(Presets()->GetPresetBar()->GetCombo()->GetValue(), "Trim");
}

TEST_F(MarksPaletteTest, SavingTheSameSettingsUnderANewNameIsRefused)
{
    Open(BuildMarksPalette);
    ClickBox(PaletteId::kTrimMarks);
    SaveAs("Trim");
    // Has to exist before the save, as the box waits for an answer.
    MessageAnswer answer(kAnswerOk);
    SaveAs("Again");
    Settle();
    // The message names the preset that already holds these settings, not the name just typed.
    EXPECT_EQ(answer.Text(), LangText("MSG/MARKSSETTINGEXIST") + "Trim");
    EXPECT_EQ(ReadMarksPresets(PresetsFile(), 1, 5).size(), 1u);
}

TEST_F(MarksPaletteTest, ACentimetreFileIsReadInTheJobsUnits)
{
    MarksSettings marks;
    marks.SetOption(PaletteId::kTrimMarks, true);
    // Converted before the value is set, so 1.5 is stored as 1.5 centimetres and is not converted
    // itself.
    marks.ConvertUnits(kUnitCentimetre);
    marks.SetValue(3900, 1.5);
    ASSERT_TRUE(WriteMarksPresets(PresetsFile(), kUnitCentimetre, kUnitPoint, {{"Centimetres", marks}}));
    // The file's header names its units, read apart from the writer.
    {
        JobFile reader(PresetsFile(), false);
        // The literal is too large for a signed 32-bit number, so the cast gives the negative key
        // with the same bits.
        ASSERT_TRUE(reader.FindKey(static_cast<std::int32_t>(0x80000001), false, false));
        EXPECT_EQ(reader.GetInt(0, 1, true), 4);
        EXPECT_EQ(reader.GetInt(0, 4, true), kUnitCentimetre);
        EXPECT_EQ(reader.GetInt(0, 5, true), kUnitPoint);
        // The preset's name lies outside the header's group, so the group is left before reading
        // on.
        reader.LeaveGroup();
        wxString name;
        reader.ReadString(name, MarksSettings::kBlockKey, true);
        EXPECT_EQ(name, "Centimetres");
        reader.Close();
    }
    Open(BuildMarksPalette);
    // The 15 expected below holds only for a job in millimetres.
    ASSERT_EQ(Controller().GetLengthUnits(), kUnitMillimetre);
    Choose(0);
    // 1.5 centimetres become 15 millimetres; the tolerance allows for rounding in the conversion.
    EXPECT_NEAR(Current().GetMarks().GetValue(3900), 15, 1e-9);
    // The next save states millimetres.
    ClickBox(PaletteId::kRegMarks);
    SaveAs("Millimetres");
    JobFile reader(PresetsFile(), false);
    ASSERT_TRUE(reader.FindKey(static_cast<std::int32_t>(0x80000001), false, false));
    EXPECT_EQ(reader.GetInt(0, 4, true), kUnitMillimetre);
    reader.Close();
}

// The data folder gone after the palette read it: no file can be made there.
TEST_F(MarksPaletteTest, AFailedWriteIsReportedAndThePresetNotShownSaved)
{
    Open(BuildMarksPalette);
    // Removed only after Open, so that reading succeeds and the save alone fails.
    std::filesystem::remove_all(m_dir.File("data"));
    ClickBox(PaletteId::kTrimMarks);
    MessageAnswer answer(kAnswerOk);
    SaveAs("Trim");
    // The box may come later than the click, so the test waits for it instead of checking at once.
    WaitUntil([&] { return answer.Count() > 0; }, "the box about the failed write");
    Settle();
    std::filesystem::create_directories(m_dir.File("data"));
    const std::vector<wxString>& texts = answer.Texts();
    // Searched among all the texts, so another box before or after this one does not matter.
    EXPECT_NE(std::find(texts.begin(), texts.end(), LangText("MSG/WRITEERROR")), texts.end());
    // The preset must not appear in the list, which would suggest it was stored.
    EXPECT_EQ(Presets()->GetPresetBar()->GetCount(), 0);
    EXPECT_FALSE(HasSettingsNotes()) << PendingSettingsNotes();
}

// Sorted, so that the tests compare which presets the file holds and not the order they were
// written in. Duplicates are kept and would show as a difference.
std::vector<wxString> FileNames(const std::vector<NamedMarksSettings>& presets)
{
    std::vector<wxString> names;
    for (const NamedMarksSettings& preset : presets)
        names.push_back(preset.name);
    std::sort(names.begin(), names.end());
    return names;
}

// Two programs on one data folder: the presets the other one saved after this one read the
// file stay when this one saves or deletes one. Each wrote its own list over the other's.
TEST_F(MarksPaletteTest, PresetsAnotherProgramSavedStay)
{
    ForgetSettingsNotes();
    Open(BuildMarksPalette);
    const LengthUnit lengths = Controller().GetLengthUnits();
    const LengthUnit widths = Controller().GetWidthUnits();
    // Adds a preset by reading and writing the file directly, past the palette, whose own list
    // therefore knows nothing of it. The ASSERT leaves only this lambda, not the test that calls
    // it.
    const auto anotherProgramSaves = [&](const wxString& name, int kind) {
        std::vector<NamedMarksSettings> presets = ReadMarksPresets(PresetsFile(), lengths, widths);
        MarksSettings marks;
        marks.SetOption(kind, true);
        presets.push_back({name, marks});
        ASSERT_TRUE(WriteMarksPresets(PresetsFile(), lengths, widths, presets));
    };
    ClickBox(PaletteId::kTrimMarks);
    SaveAs("Trim");
    // The palette's list now holds only "Trim" while the file holds two names. The next save has
    // to bring both together with the new one.
    anotherProgramSaves("Other", PaletteId::kCentreMarks);
    ClickBox(PaletteId::kRegMarks);
    SaveAs("Both");
    EXPECT_EQ(FileNames(ReadMarksPresets(PresetsFile(), lengths, widths)),
              (std::vector<wxString>{"Both", "Other", "Trim"}));
    EXPECT_EQ(Presets()->GetPresetBar()->GetCount(), 3);

    anotherProgramSaves("Later", PaletteId::kGreyBar);
    // The position is looked up at this moment, because the list has changed since "Trim" was
    // saved.
    Choose(Presets()->GetPresetBar()->FindName("Trim"));
    Click(Presets()->GetPresetBar()->GetDeleteButton());
    Settle();
    EXPECT_EQ(FileNames(ReadMarksPresets(PresetsFile(), lengths, widths)),
              (std::vector<wxString>{"Both", "Later", "Other"}));
    // The deletion also brought the other program's preset into the list: "Both" is 0, "Later" 1
    // and "Other" 2.
    EXPECT_EQ(Presets()->GetPresetBar()->FindName("Later"), 1);
}

// A read-only Marks.trv is never replaced: a preset saved serves the run, in the list, and the
// file keeps its inode and bytes. The save replaced it with a new file.
TEST_F(MarksPaletteTest, AReadOnlyFileServesTheRunAndStaysAsItWas)
{
    MarksSettings trim;
    trim.SetOption(PaletteId::kTrimMarks, true);
    ASSERT_TRUE(WriteMarksPresets(PresetsFile(), kUnitMillimetre, kUnitPoint, {{"Trim", trim}}));
    const std::filesystem::path file = m_dir.File("data/Marks.trv");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read
                                           | std::filesystem::perms::others_read);
    // The word struct is needed, as a function has the same name. The inode shows whether the file
    // was replaced, the bytes whether it was rewritten in place.
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    const Bytes bytes = ReadFileBytes(file);
    ForgetSettingsNotes();
    // The box that says so, when the palette reads the file.
    MessageAnswer told(kAnswerOk);
    Open(BuildMarksPalette);
    ClickBox(PaletteId::kRegMarks);
    SaveAs("Reg");
    WaitUntil([&] { return told.Count() > 0; }, "the box about the read-only file");
    Settle();
    // "Trim" comes from the file, "Reg" is held in memory only.
    EXPECT_EQ(Presets()->GetPresetBar()->GetCount(), 2);
    EXPECT_NE(Presets()->GetPresetBar()->FindName("Reg"), wxNOT_FOUND);
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ReadFileBytes(file), bytes);
    EXPECT_NE(told.Text().Find(LangText("MSG/READONLYFILE")), wxNOT_FOUND) << told.Text();
    // Opening and saving both meet the read-only file, yet the user is told once.
    EXPECT_EQ(told.Count(), 1);
    ForgetSettingsNotes();
    // Notes and held files are kept outside the palette, so they are cleared for the tests that
    // follow.
    ForgetHeldOwnedFiles();
}

// A save that would take Marks.trv over the limit that its reader keeps is refused with a box
// that says why, and the file keeps its inode and bytes. It was written with no word, and the
// next start left it unread, every preset gone from the list.
TEST_F(MarksPaletteTest, ASaveThatWouldPassTheLimitIsRefusedWithABox)
{
    // A list that can still be written and read whole, so that one more preset takes it over the
    // limit.
    const std::vector<NamedMarksSettings> presets = PresetsAtTheLimit();
    ASSERT_TRUE(WriteMarksPresets(PresetsFile(), kUnitMillimetre, kUnitPoint, presets));
    const std::filesystem::path file = m_dir.File("data/Marks.trv");
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    const Bytes bytes = ReadFileBytes(file);
    ForgetSettingsNotes();
    Open(BuildMarksPalette);
    // Shows that the full file was accepted on reading; otherwise the refusal below could have
    // another cause.
    ASSERT_EQ(Presets()->GetPresetBar()->GetCount(), static_cast<int>(presets.size()));
    MessageAnswer told(kAnswerOk);
    ClickBox(PaletteId::kRegMarks);
    SaveAs("One more");
    WaitUntil([&] { return told.Count() > 0; }, "the box about the refused save");
    Settle();
    wxString why = LangText("MSG/SETTINGSWOULDBETOOLARGE");
    // The message's placeholder takes the file's path, as in the box itself.
    why.Replace("%s", PresetsFile());
    EXPECT_NE(told.Text().Find(why), wxNOT_FOUND) << told.Text();
    EXPECT_EQ(told.Count(), 1);
    // The refused preset is not kept for the run either, unlike one saved over a read-only file.
    EXPECT_EQ(Presets()->GetPresetBar()->GetCount(), static_cast<int>(presets.size()));
    EXPECT_EQ(Presets()->GetPresetBar()->FindName("One more"), wxNOT_FOUND);
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ReadFileBytes(file), bytes);
    ForgetSettingsNotes();
    ForgetHeldOwnedFiles();
}

} // namespace
