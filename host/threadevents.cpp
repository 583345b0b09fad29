#include "host/threadevents.h"

#include <mutex>

namespace {

struct EventTarget {
    std::mutex mutex;
    wxEvtHandler* handler = nullptr;
};

EventTarget& Target()
{
    static EventTarget target;
    return target;
}

} // namespace

void SetThreadEventTarget(wxEvtHandler* target)
{
    std::lock_guard<std::mutex> lock(Target().mutex);
    Target().handler = target;
}

bool PostThreadEvent(int id, const wxString& text, int number, long extra)
{
    std::lock_guard<std::mutex> lock(Target().mutex);
    if (!Target().handler)
        return false;
    auto* event = new wxThreadEvent(wxEVT_THREAD, id);
    event->SetString(text.Clone()); // no buffer shared with the posting thread's strings
    event->SetInt(number);
    event->SetExtraLong(extra);
    Target().handler->QueueEvent(event); // the handler owns the event from here on
    return true;
}
