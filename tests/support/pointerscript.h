#pragma once

#include <chrono>
#include <utility>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/timer.h>

// The way of the pointer in a drag and drop, played from a timer, for the toolkit's drag loop
// holds the test's thread from the first movement until the button is released: a move to each
// point of the way, then the release. Every step goes to the display itself and lets the toolkit
// handle nothing: a step that did (the simulator lets it run in every call) could start the drag
// inside the timer's own call, and the timer, not run again while in it, would never release.
// The loop is bounded: when it still runs a few seconds after the release, the test fails,
// saying what the display had, and the script ends the loop with Escape, then with a click.
// The button is pressed with PressAtDisplay, for the simulator counts only what it pressed.
class PointerScript : public wxTimer {
public:
    explicit PointerScript(std::vector<wxPoint> way) : m_way(std::move(way)) {}

    // With the button pressed: the first movement, which starts the drag, then the way from the
    // timer. True when the whole way was played and the loop ended with the release.
    // Released first: the first movement, a move to the way's end and the release there are all
    // made at the display before the toolkit handles any of them, so the drag starts from a
    // movement whose release already waits behind it. The pointer then moves on along movedOn,
    // also before the toolkit handles any of it.
    bool Play(wxPoint firstMove, bool releasedFirst = false, const std::vector<wxPoint>& movedOn = {});

    void Notify() override;

private:
    static constexpr int kTickMs = 60;

    bool Released() const { return m_next > m_way.size(); }
    void NoteRelease();
    void EndOverdueLoop();

    std::vector<wxPoint> m_way;
    size_t m_next = 0;
    std::chrono::steady_clock::time_point m_releasedAt;
    int m_endings = 0; // ways of ending an overdue loop tried so far
    bool m_overdue = false;
};

// The left button pressed at the display itself, for a drag that a PointerScript plays.
void PressAtDisplay();
// The pointer moved along the points of the screen and the left button released at the last,
// at the display itself and without letting the toolkit handle any of it: all of it waits,
// queued, until the toolkit next looks. After the release the pointer moves on along movedOn.
void MoveAndReleaseQueued(const std::vector<wxPoint>& way, const std::vector<wxPoint>& movedOn = {});
