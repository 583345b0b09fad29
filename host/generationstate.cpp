/*
 * Keeps one process-wide record of the font list and a generation run's counts and cancel flag,
 * reached without a lock.
 */
#include "host/generationstate.h"

#include <atomic>

namespace {

struct GenerationState {
    wxArrayString fontList;
    bool fontListFetched = false;
    std::atomic<bool> cancelled{false};
    // Not atomic, nor is formsAnnounced: both must stay on one thread.
    int formsExpected = 0;
    int formsAnnounced = 0;
    std::atomic<int> formsDone{0};
};

GenerationState& Generation()
{
    static GenerationState state;
    return state;
}

} // namespace

namespace HostBridge {

wxArrayString& GetFontList()
{
    // Callers fill the list in place; this leaves fontListFetched untouched.
    return Generation().fontList;
}

bool IsFontListFetched()
{
    return Generation().fontListFetched;
}

void SetFontListFetched(bool fetched)
{
    Generation().fontListFetched = fetched;
}

bool IsGenerationCancelled()
{
    return Generation().cancelled.load();
}

void SetGenerationCancelled(bool cancelled)
{
    Generation().cancelled.store(cancelled);
}

int GetFormsExpected()
{
    return Generation().formsExpected;
}

void ResetFormsExpected()
{
    // The cancel flag survives this reset: until SetGenerationCancelled(false), PostToQueue
    // refuses the next run's unwaited generation requests.
    Generation().formsExpected = 0;
    Generation().formsAnnounced = 0;
    Generation().formsDone = 0;
}

void CountExpectedForm()
{
    ++Generation().formsExpected;
}

int GetFormsAnnounced()
{
    return Generation().formsAnnounced;
}

void AnnounceForms(int count)
{
    Generation().formsAnnounced = count;
}

int GetFormsDone()
{
    return Generation().formsDone.load();
}

void CountFormDone()
{
    // An atomic increment, so a concurrent GetFormsDone reads the old or new count.
    ++Generation().formsDone;
}

} // namespace HostBridge
