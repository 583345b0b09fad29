#pragma once

#include <wx/string.h>

class Margins;

// The windows above the engine that the option interface reads and writes, each seen through
// the little it needs of it. The windows implement these; the engine never knows their classes.

// The sheet-size panel of the sheet-size palette.
class SheetSizeView {
public:
    virtual ~SheetSizeView() = default;
    // The shown size in the job's length unit; false unless both values are valid.
    virtual bool GetSheetSize(double& width, double& height) const = 0;
    // The non-printable margins shown with the size.
    virtual void GetMargins(Margins& margins) const = 0;
};

// The creep text of the thickness palette.
class CreepInfoView {
public:
    virtual ~CreepInfoView() = default;
    virtual void ShowCreepText(const wxString& text) = 0;
};

// A palette that folds to its caption and opens again.
class FoldingPalette {
public:
    virtual ~FoldingPalette() = default;
    virtual void Minimise() = 0;
    virtual void Restore() = 0;
};

// Where the option interface finds those windows. The windows' layer installs one finder at
// start; until it does, and in headless use, none of the windows is open.
class OptionWindows {
public:
    virtual ~OptionWindows() = default;

    // The finder in use now.
    static OptionWindows& Get();
    // Makes the finder current; nullptr goes back to the one without windows. Returns the one
    // it replaces (nullptr for that one).
    static OptionWindows* Install(OptionWindows* windows);

    // Each is null while its window is not open.
    virtual SheetSizeView* FindSheetSizePanel();
    virtual CreepInfoView* FindCreepInfo();
    virtual FoldingPalette* FindInfoPalette();
};
