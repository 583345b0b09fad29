#include "host/generationstate.h"

#include <atomic>

namespace {

struct GenerationState {
    wxArrayString fontList;
    bool fontListFetched = false;
    std::atomic<bool> cancelled{false};
    int formsExpected = 0;
    int formsAnnounced = 0;
    std::atomic<int> formsDone{0};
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
    State().formsAnnounced = 0;
    State().formsDone = 0;
}

void CountExpectedForm()
{
    ++State().formsExpected;
}

int GetFormsAnnounced()
{
    return State().formsAnnounced;
}

void AnnounceForms(int count)
{
    State().formsAnnounced = count;
}

int GetFormsDone()
{
    return State().formsDone.load();
}

void CountFormDone()
{
    ++State().formsDone;
}

} // namespace HostBridge
