#pragma once

// The canvas tool, shared by the main window (whose tool commands choose it) and the canvas
// (which changes it for the moment while modifier keys are held).
class ToolState {
public:
    enum Tool { kZoomIn = 0, kZoomOut = 1, kPan = 2, kSelect = 3 };

    void Choose(int tool)
    {
        m_chosen = tool;
        m_current = tool;
    }
    void Set(int tool) { m_current = tool; }
    void Reset() { m_current = m_chosen; }
    int Get() const { return m_current; }
    int GetChosen() const { return m_chosen; }
    bool IsZoomChosen() const { return m_chosen == kZoomIn; }

private:
    int m_current = kSelect;
    int m_chosen = kSelect;
};
