/*
 * Binds a handler to a field that stops a valid value outside its limit and has the controller
 * refresh all views, while other value changes are skipped on to the next handler.
 */
#include "palettes/fieldfloor.h"

#include <functional>

#include "app/impocontroller.h"
#include "widgets/spintext.h"
#include "widgets/valuechangeddata.h"

namespace {

void Refuse(SpinText& field, std::function<bool(double)> refused, wxImpoController& controller)
{
    // The test is copied into the handler, which outlives this call; the controller is only
    // referenced and must outlive the field's events.
    field.Bind(wxEVT_VALUE_CHANGED, [refused, &controller](wxCommandEvent& event) {
        const auto* data = dynamic_cast<const ValueChangedData*>(event.GetClientObject());
        if (!data || !data->valid || !refused(data->value)) {
            event.Skip();
            return;
        }
        controller.RefreshAllViews();
    });
}

} // namespace

void RefuseBelow(SpinText& field, double floor, bool floorAllowed, wxImpoController& controller)
{
    // With a floor of 1, the value 1 itself is refused only when floorAllowed is false.
    Refuse(field, [floor, floorAllowed](double value) { return value < floor || (!floorAllowed && value == floor); },
           controller);
}

void RefuseAbove(SpinText& field, double ceiling, wxImpoController& controller)
{
    Refuse(field, [ceiling](double value) { return value > ceiling; }, controller);
}
