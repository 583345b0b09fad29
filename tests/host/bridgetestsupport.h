#pragma once

#include <memory>
#include <vector>

#include "host/hostbridge.h"
#include "host/pdfrequest.h"

// A request that counts its deletions, so a test sees that the bridge deleted it once.
class TrackedRequest : public PdfRequest {
public:
    explicit TrackedRequest(int& deletions, int requestTag = 0) : m_deletions(deletions) { tag = requestTag; }
    ~TrackedRequest() override { ++m_deletions; }

private:
    int& m_deletions;
};

inline std::unique_ptr<PdfRequest> Tracked(int& deletions, int tag = 0)
{
    return std::make_unique<TrackedRequest>(deletions, tag);
}

struct TakenRequest {
    int code;
    int tag; // -1 for a request without a record
};

// Empties the queue as the host thread would, in order.
inline std::vector<TakenRequest> TakeAll()
{
    std::vector<TakenRequest> taken;
    int code = -1;
    std::unique_ptr<PdfRequest> request;
    while (HostBridge::PopRequest(code, request))
        taken.push_back({code, request ? request->tag : -1});
    return taken;
}

inline bool operator==(const TakenRequest& a, const TakenRequest& b)
{
    return a.code == b.code && a.tag == b.tag;
}

// A started bridge with an empty queue, as after a launch, outside blocking-wait mode.
inline void ResetBridge()
{
    HostBridge::SetRequestSink(nullptr);
    HostBridge::Shutdown();
    HostBridge::Start();
    HostBridge::SetStopped(false);
    HostBridge::SetBlockingWait(false);
}
