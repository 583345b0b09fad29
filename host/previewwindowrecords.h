#pragma once

#include <functional>
#include <utility>
#include <vector>

// Which windows used a preview, each with its paint counter when it last did. A window
// that never used it has no record, read as 0.
class PreviewWindowRecords {
public:
    // Sets or updates the record of the window.
    void Record(int windowId, int paintCounter);
    int CounterFor(int windowId) const;
    // Removes the window's record when it equals the counter; true when it did.
    bool RemoveIfCounter(int windowId, int paintCounter);
    // True when every record names a window for which gone is true (also when there is none).
    bool AllNameGoneWindows(const std::function<bool(int windowId)>& gone) const;

private:
    std::vector<std::pair<int, int>> m_records; // window id, paint counter
};
