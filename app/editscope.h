#pragma once

#include <wx/string.h>

#include "app/impocontroller.h"

// One edit of the job, made where the edit starts. When it ends it commits once, in one
// order: the layouts it made stale are invalidated and the check results discarded, the
// current imposition is recalculated, the undo step is recorded, and the views hear of the
// change once. An edit made while another runs is part of that one, whose end commits both:
// no operation needs to know whether its caller commits.
class EditScope {
public:
    using StaleLayouts = wxImpoController::StaleLayouts;

    // The step takes the translated text of undoKey; without a key there is no step unless
    // an operation inside the edit names one. The views hear of a recalculated imposition
    // and the palettes that follow the job refresh, unless the edit says otherwise.
    explicit EditScope(wxImpoController& controller, const char* undoKey = nullptr,
                       StaleLayouts stale = StaleLayouts::kNone);
    ~EditScope();
    EditScope(const EditScope&) = delete;
    EditScope& operator=(const EditScope&) = delete;

    // The step under a translated name (an empty name is a step too); saved when the job
    // then equals its file.
    void Record(const wxString& name, bool saved = false);
    // No step, whatever an operation inside named.
    void RecordNothing();
    // A step that an operation inside names is the edit's unless the edit names its own.
    void OfferStep(const wxString& name, bool saved);
    // What the edit itself tells the views, in place of the default; an edit says it once.
    void Notify(bool recalculate, bool refreshPalettes);
    // Nothing changed: no step, and a notice only when an operation inside asks for one.
    void Cancel();
    // A notice that an operation inside asks for joins the edit's own.
    void AddNotice(bool recalculate, bool refreshPalettes, bool allPalettes);

private:
    struct Notice {
        bool wanted = false;
        bool recalculate = false;
        bool refreshPalettes = false;
        bool allPalettes = false;
    };

    void JoinOuter(EditScope& outer) const;
    void Commit();

    wxImpoController& m_controller;
    EditScope* m_outer;
    StaleLayouts m_stale;
    bool m_step;
    wxString m_name;
    bool m_saved = false;
    // Until the edit says otherwise, the views hear of a recalculation and the palettes that
    // follow the job refresh; what the edit and the operations inside ask for adds to it.
    bool m_defaultNotice = true;
    Notice m_notice;
};
