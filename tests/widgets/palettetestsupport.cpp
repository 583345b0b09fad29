/*
 * Builds the surroundings that palette tests run in: a controller backed by a map and a temporary
 * settings file, a main frame with bands around a canvas, and a fixture that ties both to the
 * palette framework's static state. The main frame registers its panels and timer as globals,
 * MakePalette adds palettes on top, and the fixture's destructor takes everything down in the
 * order palettes, controller, main frame. Shot, Pixel and DragScreen let a test look at real
 * windows and drag them with the pointer.
 */
#include "tests/widgets/palettetestsupport.h"

#include <cstdlib>

#include <wx/dcclient.h>
#include <wx/filename.h>

#include "foundation/langtext.h"
#include "widgets/paletteids.h"
#include "widgets/palettepanel.h"
#include "tests/support/windowshot.h"

wxAcceleratorTable FakePaletteController::GetPaletteAccelerators() const
{
    wxAcceleratorEntry entries[2];
    entries[0].Set(wxACCEL_ALT, WXK_F4, PaletteId::kCloseMainWindow);
    entries[1].Set(wxACCEL_CTRL, WXK_SPACE, PaletteId::kFocusCanvas);
    return wxAcceleratorTable(2, entries);
}

// An unknown name returns false and leaves all four output arguments as they were. The three
// numbers are dock type, state and user value, in the order SetWindowPlacement takes them.
bool FakePaletteController::GetWindowPlacement(const wxString& name, wxRect& rect, int& first, int& second,
                                               int& third) const
{
    const auto found = placements.find(name);
    if (found == placements.end())
        return false;
    rect = found->second.rect;
    first = found->second.dockType;
    second = found->second.state;
    third = found->second.userValue;
    return true;
}

std::unique_ptr<wxConfigBase> FakePaletteController::OpenPaletteSettings() const
{
    // Each call opens a new object on the same file, and the caller owns it; its changes are
    // written at the latest when it is destroyed.
    return std::make_unique<wxFileConfig>("test", "test", SettingsFile(), wxString(), wxCONFIG_USE_LOCAL_FILE);
}

PaletteTestFrame::PaletteTestFrame()
    : wxFrame(nullptr, wxID_ANY, "palettes", wxPoint(0, 0), wxSize(1000, 800))
{
    auto* grid = new wxGridBagSizer(0, 0);
    auto spacer = [this](int id, const char* name, wxSize size) {
        auto* panel = new wxPanel(this, id, wxDefaultPosition, size, wxBORDER_NONE, name);
        panel->Disable();
        return panel;
    };
    topBand = spacer(wxID_ANY, "panel", wxSize(100, 20));
    wideBand = spacer(PaletteId::kWideBandPanel, "panel", wxSize(100, 20));
    leftColumn = spacer(PaletteId::kLeftColumnPanel, "LPanel", wxSize(10, 0));
    canvasBand = spacer(PaletteId::kCanvasBandPanel, "panel", wxSize(0, 40));
    canvas = new wxPanel(this, PaletteId::kCanvas, wxDefaultPosition, wxSize(kCanvasMinWidth, kCanvasMinHeight));
    canvas->SetMinSize(wxSize(kCanvasMinWidth, kCanvasMinHeight));
    canvas->SetBackgroundColour(*wxWHITE);
    // The top two rows span both columns. Below them the left column takes rows 2 to 5 of column
    // 0, with the canvas band and the canvas beside it in rows 2 and 3.
    grid->Add(topBand, wxGBPosition(0, 0), wxGBSpan(1, 2), wxEXPAND);
    grid->Add(wideBand, wxGBPosition(1, 0), wxGBSpan(1, 2), wxEXPAND);
    grid->Add(leftColumn, wxGBPosition(2, 0), wxGBSpan(4, 1), wxEXPAND);
    grid->Add(canvasBand, wxGBPosition(2, 1), wxGBSpan(1, 1), wxEXPAND);
    grid->Add(canvas, wxGBPosition(3, 1), wxGBSpan(1, 1), wxEXPAND);
    // Only the canvas cell lies in both the growing column and the growing row, so spare space
    // goes to it and the bands keep their thickness.
    grid->AddGrowableCol(1);
    grid->AddGrowableRow(3);
    SetSizer(grid);

    placeholder = new wxDockMiniFrame(this, wxID_ANY);
    timer = std::make_unique<PanelAnimationTimer>(this, 1000);
    // The id must equal the one given to the timer above, or its ticks would not reach the
    // handler.
    Bind(wxEVT_TIMER, &wxPaletteFrame::OnAnimationTimer, 1000);
    wxPaletteFrame::SetGlobals(leftColumn, canvasBand, placeholder, this, wideBand, topBand, timer.get());
}

PaletteTestFrame::~PaletteTestFrame()
{
    // The child panels and the timer are destroyed only after this body, so the globals are
    // cleared while their pointers are still valid.
    timer->Stop();
    wxPaletteFrame::SetGlobals(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

PaletteTest::PaletteTest()
{
    LoadLanguage("EN", TROVANE_SOURCE_DIR "/resources");
    PreviewSuspension::Install(&m_suspension);
    wxPaletteFrame::SetSuspendLayout(false);
    wxPaletteFrame::SetNoAnimation(true);
    m_main = new PaletteTestFrame;
    m_main->Show();
    WaitUntilPlaced(m_main);
}

PaletteTest::~PaletteTest()
{
    // Palettes first: their destructors store placements and lay out with the globals.
    for (int type : {0, 1, 2, 3, 4}) {
        // The list is asked again each time because deleting a frame takes it out of the list; an
        // iterator held across the delete would not survive.
        while (!wxPaletteFrame::GetDockList(type).empty())
            delete wxPaletteFrame::GetDockList(type).front();
    }
    wxPaletteFrame::SetController(nullptr);
    delete m_main;
    PreviewSuspension::Install(nullptr);
    wxPaletteFrame::SetNoAnimation(false);
    Settle();
}

wxPaletteFrame* PaletteTest::MakePalette(int id, const wxString& title, int dockType, long style, int checkId,
                                         wxSize content)
{
    // The title is also passed as the name, so it serves as the key into the controller's
    // placements. The caller may delete the frame; otherwise the fixture's destructor does.
    auto* frame = new wxPaletteFrame(&Main(), id, title, title, checkId ? "Enable" : "", checkId, dockType,
                                     &m_controller, style, false, 0, false, 1);
    auto* body = new wxPanel(frame->GetPanel(), wxID_ANY, wxDefaultPosition, content);
    body->SetMinSize(content);
    frame->AddControl(body, 2, false, false, 0xffff, 0, 0);
    frame->CompleteConstruction();
    Settle();
    return frame;
}

wxImage PaletteTest::Shot(wxWindow* window, const char* name)
{
    const wxSize size = window->GetSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
        // The block releases the bitmap from the memory context before ConvertToImage reads it.
        wxWindowDC source(window);
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, size.x, size.y, &source, 0, 0);
    }
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_TRUE(KeepShot(image, name));
    return image;
}

wxColour PaletteTest::Pixel(const wxImage& image, wxPoint at)
{
    return wxColour(image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y), image.GetBlue(at.x, at.y));
}

void PaletteTest::DragScreen(wxPoint from, wxPoint to, bool release)
{
    wxUIActionSimulator sim;
    sim.MouseMove(from);
    Settle();
    // Without this wait, a press soon after an earlier click could count as a double click.
    WaitOutDoubleClickTime();
    sim.MouseDown();
    Settle();
    constexpr int kSteps = 6;
    for (int step = 1; step <= kSteps; ++step) {
        // Multiplying before dividing makes the last step land exactly on the target: a distance
        // of 100 gives 16, 33, 50, 66, 83, 100.
        sim.MouseMove(from + wxPoint((to.x - from.x) * step / kSteps, (to.y - from.y) * step / kSteps));
        Settle();
    }
    // The button stays down here, so the caller has to release it.
    if (!release)
        return;
    sim.MouseUp();
    Settle();
}
