// The panels of named settings in the palettes, brought to the current imposition by the
// controller's refresh.
#include "app/impocontroller.h"
#include "engine/controlids.h"
#include "foundation/drect.h"
#include "mainwindow/mainframe.h"
#include "palettes/markssettingspanel.h"
#include "palettes/paletteids.h"
#include "palettes/sheetsizepanel.h"

namespace {

template <typename Panel>
Panel* FindPanel(int id)
{
    return dynamic_cast<Panel*>(wxWindow::FindWindowById(id));
}

constexpr int kMarksPresetPanels[] = {PaletteId::kMarksPresets, PaletteId::kDetailsMarksPresets};

} // namespace

void MainFrame::ShowSheetSize(const Margins& margins, double width, double height, const DRect& layout,
                              bool autoSize)
{
    auto* panel = FindPanel<wxSheetSizePanel>(ControlId::kSheetSizePanel);
    if (!panel)
        return;
    panel->SetMargins(margins);
    panel->SetSheetSize(width, height);
    panel->ShowMinSize(layout.GetWidth(), layout.GetHeight());
    panel->EnableMinSize(!autoSize);
}

// The presets are brought to the job's units first, whatever order a refresh takes.
void MainFrame::SyncMarksPresets()
{
    for (int id : kMarksPresetPanels) {
        auto* panel = FindPanel<wxMarksSettingsPanel>(id);
        if (!panel || !m_controller)
            continue;
        panel->ConvertPresetUnits(m_controller->GetLengthUnits(), m_controller->GetWidthUnits());
        panel->SyncSelection();
    }
}

void MainFrame::ApplyPresetUnits(LengthUnit lengthUnit, LengthUnit widthUnit)
{
    if (auto* panel = FindPanel<wxSheetSizePanel>(ControlId::kSheetSizePanel))
        panel->SetUnit(lengthUnit);
    for (int id : kMarksPresetPanels) {
        if (auto* panel = FindPanel<wxMarksSettingsPanel>(id))
            panel->ConvertPresetUnits(lengthUnit, widthUnit);
    }
}
