#pragma once

#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "foundation/userquery.h"

#include "tests/mainwindow/mainframefixture.h"

class Impo;
class wxPlocha;

// The real main window in the normal mode with a job of pages laid out on a grid, the canvas
// fitted around it and the select tool chosen; what the pointer does goes through the display.
// Every question to the user is recorded and answered with the answer set beforehand.
class CanvasFixture : public MainFrameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    wxPlocha& Canvas();
    Impo& Imposition();

    // Pages 100 x 60 mm of "/src/<file>.pdf", numbered from 1, appended to the group and
    // included in the current imposition.
    void AddPages(int count, int groupId = 0, const char* file = "a");
    // A rows x columns grid of 10 mm gaps on a sheet of the size, fitted into the canvas.
    void Lay(int rows, int columns, bool oneSided, double sheetWidth = 300, double sheetHeight = 200);
    // The middle of a position side, and a point inside it, in the canvas's client pixels.
    wxPoint CentreOf(int position, bool side = false);
    wxPoint InsideOf(int position, bool side, double fx, double fy);
    // A client point that lies on no position: the sheet's margin left of the block.
    wxPoint EmptySpot();

    // Whether the display moves the pointer (a test of real pointer events skips without it).
    bool PointerWorks();
    // Real pointer events: a click, a press-move-release, a double click.
    void Click(wxPoint at, int modifierKey = 0);
    void Drag(wxPoint from, wxPoint to, int modifierKey = 0);
    void DoubleClick(wxPoint at);
    // A drag and drop between two screen points: the toolkit's drag loop holds the thread, so
    // the pointer's way and the release are played from a timer; false when they did not end.
    // Released first: the release at the end is made before the movement that starts the drag
    // is handled (see PointerScript), and the pointer then moves on along the screen points of
    // movedOn, also before.
    bool DragAndDrop(wxPoint from, wxPoint to, bool releasedFirst = false, const std::vector<wxPoint>& movedOn = {});

    // Front (or back) page index and group of every position.
    std::vector<int> Pages(bool side = false);
    std::vector<int> Groups(bool side = false);
    std::vector<bool> Selected(bool side = false);
    // Sets exactly these position sides selected.
    void Select(const std::vector<int>& positions, bool side = false);
    wxString UndoName();
    // The place of the current undo step.
    int UndoCount();
    // Undo steps recorded after the start.
    int Steps() { return UndoCount() - m_startSteps; }
    void ChooseTool(int tool);

    std::vector<int> questions;
    std::vector<wxString> messages;
    int answer = kAnswerOk;

private:
    // One value read from every position, in order.
    template <typename Value, typename Read>
    std::vector<Value> EachPosition(Read read);
    // Lets the display deliver until the canvas has seen one more release than before.
    void WaitForRelease(int releasesBefore);

    int m_startSteps = 0;
    int m_releases = 0;
    UserQueryHandler m_previousHandler;
};
