// A value typed into a field and not yet left, over the real main window: every command that
// reads or replaces the job takes it first, from the menus, their keys in a palette, the
// window's close and the end of the session; a value the field refuses stops the command.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

#include "app/filechooser.h"
#include "app/impocontroller.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "host/hostbridge.h"
#include "mainwindow/mainframe.h"
#include "palettes/layoutpalette.h"
#include "palettes/marksdetailsframe.h"
#include "tests/palettes/palettefixture.h"
#include "tests/support/filebytes.h"
#include "tests/support/guiwait.h"
#include "tests/widgets/widgettestsupport.h"
#include "widgets/paletteframe.h"
#include "widgets/paletteids.h"
#include "widgets/spintext.h"

namespace {

// Answers every file dialog with the one path.
class PathChooser : public FileChooser {
public:
    explicit PathChooser(const wxString& path) : m_path(path) {}
    bool Choose(const FileDialogRequest&, wxArrayString& paths) override
    {
        paths.Add(m_path);
        return true;
    }

private:
    wxString m_path;
};

// Where the user's hand starts the command.
enum class From {
    // A menu item of the main window, chosen with the mouse.
    kMenu,
    // The command's key, pressed in the palette that holds the field.
    kPaletteKey,
    // The window manager's close.
    kWindowClose,
    // The host ends the session (a signal, a closed terminal): the question without Cancel,
    // then the close.
    kSessionEnd,
    // The display has gone: the job is kept as the last job at once.
    kDisplayLost,
};

struct TypedCommandCase {
    const char* name;
    From from;
    int command;
    // The file that must hold the typed rows afterwards, in the test's folder; or, with
    // lastJob, the last job in the data folder.
    const char* file;
    bool lastJob;
};

void PrintTo(const TypedCommandCase& c, std::ostream* out)
{
    *out << c.name;
}

class TypedValueCommandsTest : public PaletteFixture {
protected:
    void SetUp() override
    {
        PaletteFixture::SetUp();
        m_previousHandler = SetUserQueryHandler([this](const UserQuery& query) {
            asked.push_back(query.message.ToStdString());
            // Yes to the save question, OK to the rest.
            return static_cast<int>((query.buttons & kAnswerYes) != 0 ? kAnswerYes : kAnswerOk);
        });
    }
    void TearDown() override
    {
        PaletteFixture::TearDown();
        SetUserQueryHandler(m_previousHandler);
    }

    wxString Path(const char* name) const { return m_dir.FileWx(name); }

    // A job saved in Job.trv with one row, asked about when changed, and a copy of it to open;
    // the layout palette's Rows field has the keyboard with the text typed in it.
    void TypeRowsIntoSavedJob(const wxString& typed)
    {
        m_palette = Open(BuildLayoutPalette);
        Place(m_palette);
        Impo& current = *Controller().GetCurrentImpo();
        current.autoLayout = false;
        ASSERT_TRUE(current.SetGridSize(1, 1, false));
        Refresh();
        ASSERT_TRUE(Controller().SaveJobFile(Path("Job.trv"), "Job.trv", true, false));
        ASSERT_TRUE(Controller().SaveJobFile(Path("Other.trv"), "Other.trv", true, false));
        ASSERT_TRUE(Controller().SaveJobFile(Path("Job.trv"), "Job.trv", true, false));
        Controller().SetAskSaveOnClose(true);
        Settle();
        wxTextCtrl* text = TextOf(ById<SpinText>(ControlId::kRows));
        ASSERT_NE(text, nullptr);
        ASSERT_TRUE(text->IsEnabled());
        Click(text);
        ASSERT_TRUE(WaitForFocus(text, "the rows field"));
        ASSERT_NO_FATAL_FAILURE(TypeInto(text, typed));
        ASSERT_EQ(Controller().GetCurrentImpo()->rows, 1);
        asked.clear();
    }

    // The command as the toolkit delivers it.
    void Run(const TypedCommandCase& c)
    {
        switch (c.from) {
        case From::kMenu:
        case From::kPaletteKey: {
            wxWindow& target = c.from == From::kMenu ? static_cast<wxWindow&>(Frame()) : *m_palette;
            wxCommandEvent command(wxEVT_MENU, c.command);
            command.SetEventObject(&target);
            target.GetEventHandler()->ProcessEvent(command);
            break;
        }
        case From::kWindowClose:
            Frame().Close(false);
            break;
        case From::kSessionEnd:
            Frame().StopBackgroundWork();
            Frame().Close(false);
            break;
        case From::kDisplayLost:
            Frame().KeepWithoutDisplay(true);
            break;
        }
        ForgetFrameIfGoing();
    }

    // A close that went on leaves the frame to the toolkit.
    void ForgetFrameIfGoing()
    {
        const bool going = m_frame && (wxPendingDelete.Member(m_frame) || m_frame->IsBeingDeleted());
        Settle();
        if (going || !wxWindow::FindWindowById(MainFrame::kWindowId)) {
            m_frame = nullptr;
            m_palette = nullptr;
        }
    }

    // The rows of the file's current imposition, read by the program itself; a window that
    // went is started again for it.
    int RowsIn(const wxString& path)
    {
        if (!m_frame) {
            HostBridge::Shutdown();
            HostBridge::Start();
            HostBridge::SetStopped(false);
            Start();
        }
        bool updated = false;
        if (!Controller().LoadJobFile(path, wxFileName(path).GetFullName(), false, updated))
            return -1;
        return Controller().GetCurrentImpo()->rows;
    }

    std::vector<std::string> asked;
    wxPaletteFrame* m_palette = nullptr;

private:
    UserQueryHandler m_previousHandler;
};

class TypedValueTakenTest : public TypedValueCommandsTest, public testing::WithParamInterface<TypedCommandCase> {};

// Three rows typed, and no Tab: the command's file, or the kept last job, holds three rows.
TEST_P(TypedValueTakenTest, TheCommandTakesTheTypedValueFirst)
{
    const TypedCommandCase& c = GetParam();
    const bool opens = c.command == CommandId::kOpen || c.command == CommandId::kOpenAsTemplate;
    Controller().SetFileChooser(std::make_unique<PathChooser>(Path(opens ? "Other.trv" : "Chosen.trv")));
    ASSERT_NO_FATAL_FAILURE(TypeRowsIntoSavedJob("3"));

    Run(c);
    for (const std::string& text : asked)
        EXPECT_NE(text, LangText("MSG/POSERROR").ToStdString());
    const wxString file = c.lastJob ? DataFolder() + "Last.trv" : Path(c.file);
    EXPECT_EQ(RowsIn(file), 3) << file;
}

INSTANTIATE_TEST_SUITE_P(Table, TypedValueTakenTest, testing::Values(
    TypedCommandCase{"Save from the menu", From::kMenu, CommandId::kSave, "Job.trv", false},
    TypedCommandCase{"Ctrl+S in the palette", From::kPaletteKey, CommandId::kSave, "Job.trv", false},
    TypedCommandCase{"Save as", From::kMenu, CommandId::kSaveAs, "Chosen.trv", false},
    TypedCommandCase{"Ctrl+Shift+S in the palette", From::kPaletteKey, CommandId::kSaveAs, "Chosen.trv", false},
    TypedCommandCase{"Save as template", From::kMenu, CommandId::kSaveAsTemplate, "Chosen.trv", false},
    TypedCommandCase{"New, saving the changes", From::kMenu, CommandId::kNewJob, "Job.trv", false},
    TypedCommandCase{"Ctrl+N in the palette", From::kPaletteKey, CommandId::kNewJob, "Job.trv", false},
    TypedCommandCase{"Open, saving the changes", From::kPaletteKey, CommandId::kOpen, "Job.trv", false},
    TypedCommandCase{"Open a template, saving the changes", From::kMenu, CommandId::kOpenAsTemplate, "Job.trv",
                     false},
    TypedCommandCase{"Quit, saving the changes", From::kMenu, CommandId::kQuit, "Job.trv", false},
    TypedCommandCase{"Quit: the kept last job", From::kMenu, CommandId::kQuit, nullptr, true},
    TypedCommandCase{"Alt+F4 in the palette", From::kPaletteKey, PaletteId::kCloseMainWindow, "Job.trv", false},
    TypedCommandCase{"the window's close", From::kWindowClose, 0, "Job.trv", false},
    TypedCommandCase{"the session's end", From::kSessionEnd, 0, "Job.trv", false},
    TypedCommandCase{"the session's end: the kept last job", From::kSessionEnd, 0, nullptr, true},
    TypedCommandCase{"the display lost: the kept last job", From::kDisplayLost, 0, nullptr, true}));

// The marks details palette's own text, typed and not left: Ctrl+S in the palette saves it.
TEST_F(TypedValueCommandsTest, TheInfoTextTypedIsTakenByTheSave)
{
    ASSERT_NO_FATAL_FAILURE(TypeRowsIntoSavedJob("1"));
    ToggleMarksDetailsPalette(&Frame(), Controller());
    Settle();
    auto* palette = dynamic_cast<wxMarksDetailsFrame*>(wxWindow::FindWindowById(PaletteId::kMarksDetailsPalette));
    ASSERT_NE(palette, nullptr);
    Place(palette);
    m_palette = palette;
    for (const int option : {ControlId::kInfoDetail, ControlId::kInfoOwnText})
        Controller().SetJobSetting(option, 1, true);
    Settle();
    wxTextCtrl* field = palette->GetInfoTextField();
    ASSERT_TRUE(field->IsEnabled());
    Click(field);
    ASSERT_TRUE(WaitForFocus(field, "the info text"));
    ASSERT_NO_FATAL_FAILURE(TypeInto(field, "Proof 7"));

    Run({"Ctrl+S in the palette", From::kPaletteKey, CommandId::kSave, "Job.trv", false});
    bool updated = false;
    ASSERT_TRUE(Controller().LoadJobFile(Path("Job.trv"), "Job.trv", false, updated));
    wxString text;
    EXPECT_EQ(Controller().GetCurrentImpo()->GetMarksText(text, ControlId::kMarksText).ToStdString(), "Proof 7");
}

class TypedValueRefusedTest : public TypedValueCommandsTest, public testing::WithParamInterface<TypedCommandCase> {};

// More rows than a sheet takes: the field's box says so, and the command does not go on. The
// job keeps its file, its row and its window; the file is not written.
TEST_P(TypedValueRefusedTest, ARefusedValueStopsTheCommandWithItsBox)
{
    const TypedCommandCase& c = GetParam();
    Controller().SetFileChooser(std::make_unique<PathChooser>(Path("Chosen.trv")));
    ASSERT_NO_FATAL_FAILURE(TypeRowsIntoSavedJob("5000"));
    const Bytes saved = ReadFileBytes(m_dir.File("Job.trv"));

    Run(c);
    ASSERT_NE(m_frame, nullptr) << "the window went";
    EXPECT_EQ(asked, std::vector<std::string>{LangText("MSG/POSERROR").ToStdString()});
    EXPECT_EQ(Controller().GetCurrentImpo()->rows, 1);
    EXPECT_EQ(Controller().GetJobName(), "Job.trv");
    EXPECT_EQ(ReadFileBytes(m_dir.File("Job.trv")), saved);
    EXPECT_FALSE(wxFileName::FileExists(Path("Chosen.trv")));
}

INSTANTIATE_TEST_SUITE_P(Table, TypedValueRefusedTest, testing::Values(
    TypedCommandCase{"Ctrl+S in the palette", From::kPaletteKey, CommandId::kSave, nullptr, false},
    TypedCommandCase{"Save as", From::kMenu, CommandId::kSaveAs, nullptr, false},
    TypedCommandCase{"New", From::kMenu, CommandId::kNewJob, nullptr, false},
    TypedCommandCase{"Quit", From::kMenu, CommandId::kQuit, nullptr, false},
    TypedCommandCase{"Alt+F4 in the palette", From::kPaletteKey, PaletteId::kCloseMainWindow, nullptr, false},
    TypedCommandCase{"the window's close", From::kWindowClose, 0, nullptr, false}));

} // namespace
