#pragma once

#include <algorithm>

#include "engine/sheetcanvas.h"

// A canvas without a window: it keeps the sizes and the scroll position as a scrolled window
// does (the scroll position stays within the virtual area) and counts what it is asked.
class FakeCanvas : public SheetCanvas {
public:
    explicit FakeCanvas(wxSize clientSize = wxSize(400, 300)) : client(clientSize) {}

    wxWindow* GetCanvasWindow() override { return nullptr; }
    SheetNavigation* GetNavigation() override { return nullptr; }
    wxSize GetCanvasClientSize() const override { return client; }
    wxSize GetCanvasVirtualSize() const override { return virtualSize; }
    void SetCanvasVirtualSize(const wxSize& size) override
    {
        virtualSize = size;
        ++virtualSizeChanges;
        ScrollCanvasTo(offset);
    }
    wxPoint GetScrollOffset() const override { return offset; }
    void ScrollCanvasTo(const wxPoint& to) override
    {
        offset.x = std::max(0, std::min(to.x, virtualSize.x - client.x));
        offset.y = std::max(0, std::min(to.y, virtualSize.y - client.y));
    }
    void FreezeCanvas() override
    {
        ++freezeDepth;
        ++freezeCount;
    }
    void ThawCanvas() override { --freezeDepth; }
    void RefreshCanvas() override { ++refreshCount; }
    bool IsCursorOutside() const override { return cursorOutside; }

    wxSize client;
    wxSize virtualSize;
    wxPoint offset;
    int virtualSizeChanges = 0;
    int freezeDepth = 0;
    int freezeCount = 0;
    int refreshCount = 0;
    bool cursorOutside = false;
};
