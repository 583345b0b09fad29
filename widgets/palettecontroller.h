#pragma once

#include <memory>

#include <wx/accel.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxConfigBase;

// What the palette windows need of the application controller. The controller implements
// it; the last palette frame constructed makes its controller the one all palettes reach.
class PaletteController {
public:
    virtual ~PaletteController() = default;

    // 1 quick mode, 4 normal mode.
    virtual int GetJobMode() const = 0;
    // Alt+F4 (3620) and Ctrl+Space (4126) among others.
    virtual wxAcceleratorTable GetPaletteAccelerators() const = 0;
    // A palette's placement: first is its dock type, second its panel state, third its user value.
    virtual void SetWindowPlacement(const wxString& name, const wxRect& rect, int first, int second, int third) = 0;
    virtual bool GetWindowPlacement(const wxString& name, wxRect& rect, int& first, int& second,
                                    int& third) const = 0;
    // True while the main window restores its first layout: palettes are placed but not shown.
    virtual bool IsInitialLayout() const = 0;
    // Repaints the canvas when previews arrived while a slide held them back.
    virtual void RefreshIfNewPreviews() = 0;
    // The letter of a page group of the current imposition (forced), for page windows' titles.
    virtual wxString GetPageGroupLetter(int groupIndex) const = 0;
    // The program's settings, opened through the one settings factory.
    virtual std::unique_ptr<wxConfigBase> OpenPaletteSettings() const = 0;
};
