#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <wx/timer.h>

// Steps of the pointer played from a timer, for a drag: the toolkit's drag loop holds the
// test's thread until the button is released.
class PointerScript : public wxTimer {
public:
    explicit PointerScript(std::vector<std::function<void()>> steps) : m_steps(std::move(steps)) {}
    void Notify() override
    {
        if (m_next < m_steps.size())
            m_steps[m_next++]();
        else
            Stop();
    }
    bool Done() const { return m_next >= m_steps.size(); }

private:
    std::vector<std::function<void()>> m_steps;
    size_t m_next = 0;
};
