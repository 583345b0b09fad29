/*
 * Stops a number outside its limit before the handlers of the field's parent windows see it. The
 * public functions differ in their test and message, and all end in Refuse, which binds a handler
 * on the field itself. A refused change is not skipped on, so it ends there, and a refresh of the
 * views follows.
 */
#include "dialogs/fieldfloor.h"

#include <functional>
#include <utility>

#include "app/impocontroller.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "widgets/spintext.h"
#include "widgets/valuechangeddata.h"

namespace {

// refused answers whether the value goes no further; say, if set, tells the user why.
void Refuse(SpinText& field, std::function<bool(double)> refused, std::function<void()> say,
            wxImpoController& controller)
{
    // The handler holds the controller by reference, so the controller has to outlive the field.
    field.Bind(wxEVT_VALUE_CHANGED, [refused, say, &controller](wxCommandEvent& event) {
        const auto* data = dynamic_cast<const ValueChangedData*>(event.GetClientObject());
        // A change without data, or with valid unset, passes on untested.
        if (!data || !data->valid || !refused(data->value)) {
            event.Skip();
            return;
        }
        controller.RefreshAllViews();
        if (say)
            say();
    });
}

} // namespace

void RefuseBelow(SpinText& field, double floor, bool floorAllowed, wxImpoController& controller)
{
    // With a floor of 0 that isn't allowed, 0 is refused and 0.5 passes.
    Refuse(field, [floor, floorAllowed](double value) { return value < floor || (!floorAllowed && value == floor); },
           nullptr, controller);
}

void RefuseAbove(SpinText& field, double ceiling, const char* messageKey, wxImpoController& controller)
{
    RefuseSaying(field, [ceiling](double value) { return value > ceiling; },
                 LangTextWith(messageKey, {{"%max", static_cast<long long>(ceiling)}}), controller);
}

void RefuseSaying(SpinText& field, std::function<bool(double)> refused, const wxString& text,
                  wxImpoController& controller)
{
    const auto say = [text, &controller] {
        AskUserMessage(controller.GetParentWindow(), kNeverRememberedMessage, false, kAnswerOk, text, "MSG/ERROR");
    };
    // The box opens after Refuse has refreshed the views.
    Refuse(field, std::move(refused), say, controller);
}
