/*
 * Keeps the installed font chooser in one atomic pointer and never deletes it.
 */
#include "host/fontchoice.h"

#include <atomic>

namespace {

std::atomic<FontChoice*> g_choice{nullptr};

} // namespace

FontChoice* FontChoice::Get()
{
    return g_choice.load();
}

void FontChoice::Install(FontChoice* choice)
{
    g_choice.store(choice);
}
