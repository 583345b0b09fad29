#pragma once

#include <map>
#include <memory>
#include <vector>

#include <wx/fileconf.h>
#include <wx/gbsizer.h>
#include <wx/panel.h>

#include "foundation/jobmode.h"
#include "tests/support/tempdir.h"
#include "tests/widgets/widgettestsupport.h"
#include "widgets/dockminiframe.h"
#include "widgets/panelanimationtimer.h"
#include "widgets/palettecontroller.h"
#include "widgets/paletteframe.h"
#include "widgets/previewsuspension.h"

// A controller that keeps placements in memory, records what the palettes ask of it and keeps
// its settings in a temporary folder.
class FakePaletteController : public PaletteController {
public:
    struct Placement {
        wxRect rect;
        int dockType;
        int state;
        int userValue;
    };

    int GetJobMode() const override { return jobMode; }
    wxAcceleratorTable GetPaletteAccelerators() const override;
    void SetWindowPlacement(const wxString& name, const wxRect& rect, int first, int second, int third) override
    {
        placements[name] = {rect, first, second, third};
    }
    bool GetWindowPlacement(const wxString& name, wxRect& rect, int& first, int& second, int& third) const override;
    bool IsInitialLayout() const override { return initialLayout; }
    void RefreshIfNewPreviews() override { ++previewRefreshes; }
    wxString GetPageGroupLetter(int groupIndex) const override
    {
        return wxString(wxUniChar('A' + groupIndex));
    }
    std::unique_ptr<wxConfigBase> OpenPaletteSettings() const override;
    wxString SettingsFile() const { return m_folder.FileWx("user.ini"); }

    int jobMode = JobMode::kFull;
    bool initialLayout = false;
    int previewRefreshes = 0;
    std::map<wxString, Placement> placements;

private:
    TempDir m_folder;
};

// Every switch of the preview suspension, in order.
class RecordingPreviewSuspension : public PreviewSuspension {
public:
    void SetSuspended(bool suspended) override { calls.push_back(suspended); }
    std::vector<bool> calls;
};

// Stands in for the main window: the four spacer panels of the bands in a grid-bag sizer around
// a canvas, with the placeholder and the slide timer handed to the palette framework.
class PaletteTestFrame : public wxFrame {
public:
    static constexpr int kCanvasMinWidth = 400;
    static constexpr int kCanvasMinHeight = 300;

    PaletteTestFrame();
    ~PaletteTestFrame() override;

    wxPanel* topBand = nullptr;
    wxPanel* wideBand = nullptr;
    wxPanel* leftColumn = nullptr;
    wxPanel* canvasBand = nullptr;
    wxPanel* canvas = nullptr;
    wxDockMiniFrame* placeholder = nullptr;
    std::unique_ptr<PanelAnimationTimer> timer;
};

// A shown test frame with the framework's globals, a fake controller and a recording preview
// switch; every palette frame left at the end is destroyed before the test frame.
class PaletteTest : public testing::Test {
protected:
    PaletteTest();
    ~PaletteTest() override;

    PaletteTestFrame& Main() { return *m_main; }
    FakePaletteController& Controller() { return m_controller; }
    RecordingPreviewSuspension& Suspension() { return m_suspension; }

    // A palette with one control of the content size; built as a builder builds one.
    wxPaletteFrame* MakePalette(int id, const wxString& title, int dockType, long style = 3, int checkId = 0,
                                wxSize content = wxSize(120, 60));

    // What a top-level window shows on the screen (other windows above it included), kept
    // under the build's test output. Read through the window: the screen's own device
    // answers a second reading with the first one's pixels.
    static wxImage Shot(wxWindow* window, const char* name);
    static wxColour Pixel(const wxImage& image, wxPoint at);

    // Drags with the real pointer from one screen point to another, in steps, then releases.
    static void DragScreen(wxPoint from, wxPoint to, bool release = true);

private:
    FakePaletteController m_controller;
    RecordingPreviewSuspension m_suspension;
    PaletteTestFrame* m_main;
};
