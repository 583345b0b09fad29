#include "host/threadevents.h"

#include <atomic>
#include <mutex>

namespace {

struct EventTarget {
    std::mutex mutex;
    wxEvtHandler* handler = nullptr;
    std::atomic<bool> stopped{false};
    std::atomic<std::uint64_t> begun{0};
    std::atomic<std::uint64_t> ended{0};
};

// Counts a post from its start, before the target's lock, to its end.
class PostCount {
public:
    explicit PostCount(EventTarget& target) : m_target(target) { ++m_target.begun; }
    ~PostCount() { ++m_target.ended; }
    PostCount(const PostCount&) = delete;
    PostCount& operator=(const PostCount&) = delete;

private:
    EventTarget& m_target;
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
    if (target)
        Target().stopped = false;
}

bool PostThreadEvent(int id, const wxString& text, int number, long extra)
{
    if (Target().stopped)
        return false;
    const PostCount count(Target());
    std::lock_guard<std::mutex> lock(Target().mutex);
    if (!Target().handler || Target().stopped)
        return false;
    auto* event = new wxThreadEvent(wxEVT_THREAD, id);
    event->SetString(text.Clone()); // no buffer shared with the posting thread's strings
    event->SetInt(number);
    event->SetExtraLong(extra);
    Target().handler->QueueEvent(event); // the handler owns the event from here on
    return true;
}

void StopThreadEvents()
{
    Target().stopped = true;
}

ThreadEventPosts CountThreadEventPosts()
{
    ThreadEventPosts posts;
    // Ended first: a post that ends between the two reads is never seen under way.
    posts.ended = Target().ended;
    posts.begun = Target().begun;
    return posts;
}
