#pragma once

#include <gtest/gtest.h>

#include <memory>

#include <wx/string.h>

#include "tests/support/guiwait.h"
#include "tests/support/tempdir.h"

class MainFrame;
class wxImpoController;
class wxImage;
class wxWindow;

// A main window started as the application object starts it, on settings, program and data
// folders of its own (the program folder holds the language file and the help book).
class MainFrameFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The frame as the host creates it; Start runs the application object's start-up steps.
    void Create();
    void Start();
    // Destroys the frame, as the toolkit does after a close.
    void DestroyFrame();
    // Lets the frame's clock run one whole frame after the toolkit is idle; true when the
    // window was laid out in it. A resize reaches the X server at the toolkit's next frame and
    // its answer makes the toolkit lay the window out once more at the frame after: both may
    // come after the toolkit is idle, and a window still waiting for them is not settled.
    bool LaidOutInNextFrame();

    MainFrame& Frame() { return *m_frame; }
    wxImpoController& Controller();
    wxString DataFolder() const;
    // Writes a value into the user's settings before the frame is created.
    void WriteSetting(const wxString& key, const wxString& value);
    void WriteSetting(const wxString& key, long value);

    // The window as it is on the screen, kept under the build's test output.
    static wxImage Photograph(wxWindow& window, const wxString& name);

    TempDir m_dir;
    MainFrame* m_frame = nullptr;
};
