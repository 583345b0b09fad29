#pragma once

// Lets a palette ask any control whether its check state is the expected one while it is
// enabled, without knowing the control's class.
class CheckStateInfo {
public:
    virtual ~CheckStateInfo() = default;

    void SetTracked(bool tracked) { m_tracked = tracked; }
    void SetExpected(bool expected) { m_expected = expected; }
    void SetCurrent(bool current) { m_current = current; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    bool IsTracked() const { return m_tracked; }
    bool GetExpected() const { return m_expected; }
    bool GetCurrent() const { return m_current; }
    bool GetEnabled() const { return m_enabled; }

    bool IsActive() const { return m_tracked && m_enabled && m_current == m_expected; }

private:
    bool m_tracked = true;
    bool m_expected = true;
    bool m_current = false;
    bool m_enabled = true;
};
