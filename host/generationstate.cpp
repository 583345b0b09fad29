#include "host/generationstate.h"

#include <atomic>

namespace {

struct GenerationState {
    wxArrayString fontList;
    bool fontListFetched = false;
    std::atomic<bool> cancelled{false};
    int formsExpected = 0;
};

GenerationState& State()
{
    static GenerationState state;
    return state;
}

} // namespace

namespace HostBridge {

wxArrayString& GetFontList()
{
    return State().fontList;
}

bool IsFontListFetched()
{
    return State().fontListFetched;
}

void SetFontListFetched(bool fetched)
{
    State().fontListFetched = fetched;
}

bool IsGenerationCancelled()
{
    return State().cancelled.load();
}

void SetGenerationCancelled(bool cancelled)
{
    State().cancelled.store(cancelled);
}

int GetFormsExpected()
{
    return State().formsExpected;
}

void ResetFormsExpected()
{
    State().formsExpected = 0;
}

void CountExpectedForm()
{
    ++State().formsExpected;
}

} // namespace HostBridge
