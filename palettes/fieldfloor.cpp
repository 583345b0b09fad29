#include "palettes/fieldfloor.h"

#include "app/impocontroller.h"
#include "widgets/spintext.h"
#include "widgets/valuechangeddata.h"

void RefuseBelow(SpinText& field, double floor, bool floorAllowed, wxImpoController& controller)
{
    field.Bind(wxEVT_VALUE_CHANGED, [floor, floorAllowed, &controller](wxCommandEvent& event) {
        const auto* data = dynamic_cast<const ValueChangedData*>(event.GetClientObject());
        const bool refused = data && data->valid && (data->value < floor || (!floorAllowed && data->value == floor));
        if (!refused) {
            event.Skip();
            return;
        }
        controller.RefreshAllViews();
    });
}
