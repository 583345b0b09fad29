/*
 * Records the engine's posted thread events under a mutex, so a test can read them back as plain
 * values, and ties the engine's host services to the lifetime of one object. Take empties the
 * record, while Of copies matches and leaves it intact.
 */
#include "tests/host/enginetestsupport.h"

#include <algorithm>
#include <memory>

void EventRecorder::QueueEvent(wxEvent* event)
{
    // QueueEvent hands over ownership, so the event is freed on both paths, also when another
    // event type is dropped below.
    std::unique_ptr<wxEvent> owned(event);
    const auto* threadEvent = dynamic_cast<wxThreadEvent*>(event);
    if (!threadEvent)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.push_back(
        {threadEvent->GetId(), threadEvent->GetInt(), threadEvent->GetString(), threadEvent->GetExtraLong()});
}

std::vector<RecordedEvent> EventRecorder::Take()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<RecordedEvent> taken;
    // The swap leaves m_events empty, so the next Take returns later events alone.
    taken.swap(m_events);
    return taken;
}

std::vector<RecordedEvent> EventRecorder::Of(int id) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<RecordedEvent> matching;
    std::copy_if(m_events.begin(), m_events.end(), std::back_inserter(matching),
                 [id](const RecordedEvent& event) { return event.id == id; });
    return matching;
}

EngineHost::EngineHost() : m_host(m_log)
{
    HostServices services = m_host.Services();
    services.extensionId = 7;
    PdfEngine::SetHostServices(services);
}

EngineHost::~EngineHost()
{
    // The engine's documents and registrations belong to this host; drop them with it.
    PdfEngine::ReleaseAll();
    PdfEngine::CloseGenerationSources();
    PdfEngine::UnregisterNotifications();
    PdfEngine::SetHostServices(HostServices());
}
