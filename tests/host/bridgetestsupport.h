#pragma once

#include <functional>
#include <memory>
#include <optional>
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

// Stands in for the host thread: keeps each request's code, flags and a copy of its record,
// in order, and answers a waiting request through the callback before returning, as the host
// does while the GUI waits.
class RecordingSink : public HostBridge::RequestSink {
public:
    struct Posted {
        int code = 0;
        bool wait = false;
        bool progress = false;
        std::optional<PdfRequest> record;
    };

    using Answer = std::function<void(int code, PdfRequest& request)>;

    RecordingSink() { HostBridge::SetRequestSink(this); }
    ~RecordingSink() override { HostBridge::SetRequestSink(nullptr); }
    RecordingSink(const RecordingSink&) = delete;
    RecordingSink& operator=(const RecordingSink&) = delete;

    bool Post(int code, std::unique_ptr<PdfRequest> request, bool wait, bool progress) override
    {
        Posted posted{code, wait, progress, std::nullopt};
        if (request)
            posted.record = *request;
        m_posted.push_back(posted);
        if (wait && request && m_answer)
            m_answer(code, *request);
        return true;
    }

    void AnswerWith(Answer answer) { m_answer = std::move(answer); }
    const std::vector<Posted>& PostedRequests() const { return m_posted; }
    const Posted& Last() const { return m_posted.back(); }
    const PdfRequest& LastRecord() const { return *m_posted.back().record; }

private:
    std::vector<Posted> m_posted;
    Answer m_answer;
};
