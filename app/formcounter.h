#pragma once

#include <vector>

#include "model/hostlink.h"

class Impo;

// Counts the forms a generation of the impositions will place, by drawing their sheets as
// the generation does through a link of its own that posts nothing and asks the host nothing
// (the marks' fonts place no form): the progress of the run is measured against its whole
// from its first request on. The installed link and the job stay as they were.
class FormCounter : public HostLink {
public:
    static int Count(const std::vector<Impo*>& impositions);

    void RequestPlacePageForm(const DPoint& origin, const SourcePage& page, const DPoint& placement,
                              const DPoint& trimPosition, double scale, int rotation, const DRect& clip) override;
    void RequestPlacePdfForm(const DPoint& origin, const MarkStrip& strip, const DPoint& placement,
                             const DPoint& trimPosition, double scale, int rotation, const DRect& clip) override;
    bool OnlyCounts() override;

private:
    FormCounter() = default;

    int m_forms = 0;
};
