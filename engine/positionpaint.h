#pragma once

class PageSources;
class SheetCanvas;
class ViewTransform;
class wxDC;

// The key under which the preview cache knows a canvas: its window's id, 0 without one.
int PreviewWindowKey(SheetCanvas* canvas);

// What the painting of one sheet hands to every position: the same for all of them.
struct PositionPaint {
    SheetCanvas* canvas = nullptr;
    wxDC* dc = nullptr;
    int usageKey = 0;
    const ViewTransform* view = nullptr;
    const PageSources* sources = nullptr;
    bool oneSided = false;
    double displayWidth = 0;
    bool lastSelection = false;
    double shift = 0;
    int scaleMode = 0;
    double scaleFactor = 1.0;
    bool severalSources = false;
    bool previewsOn = false;
    int layoutKind = 0;
    bool creepOn = false;
};

// The page one side shows on the current sheet (a page-assignment cell's side).
struct SidePages {
    int viewIndex = -1;
    int orderNumber = -1;
    int pageIndex = -1;
};
