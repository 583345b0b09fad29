/*
 * Counts the forms of a generation by running Generate against a link that only adds up the
 * requests. Two placed pages and one marks strip give 3; an empty list gives 0.
 */
#include "app/formcounter.h"

#include "engine/impo.h"

int FormCounter::Count(const std::vector<Impo*>& impositions)
{
    FormCounter counter;
    // One counter serves all impositions, so the total runs on from one to the next. The pointers
    // must not be null.
    for (Impo* impo : impositions)
        impo->Generate(counter);
    return counter.m_forms;
}

bool FormCounter::OnlyCounts()
{
    return true;
}

void FormCounter::RequestPlacePageForm(const DPoint&, const SourcePage&, const DPoint&, const DPoint&, double, int,
                                       const DRect&)
{
    ++m_forms;
}

void FormCounter::RequestPlacePdfForm(const DPoint&, const MarkStrip&, const DPoint&, const DPoint&, double, int,
                                      const DRect&)
{
    ++m_forms;
}
