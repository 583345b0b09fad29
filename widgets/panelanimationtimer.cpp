/*
 * Counts a slide down step by step; Step leaves the timer running, so its user must stop it.
 */
#include "widgets/panelanimationtimer.h"

namespace {

constexpr int kSteps = 6;

} // namespace

void PanelAnimationTimer::StartAnimation(int milliseconds)
{
    m_remaining = kSteps;
    m_total = kSteps;
    m_progress = 16;
    Start(milliseconds, wxTIMER_CONTINUOUS);
}

void PanelAnimationTimer::Step()
{
    // Calls after the last step keep progress at 0, not negative.
    if (m_remaining > 0)
        --m_remaining;
    m_progress = m_remaining * 16 / m_total;
}

void PanelAnimationTimer::StopAnimation()
{
    m_remaining = 0;
    Stop();
}
