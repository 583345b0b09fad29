#pragma once

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include <wx/event.h>

// Plays the application object: keeps the ids of the thread events the host thread posts.
class ThreadEventLog : public wxEvtHandler {
public:
    void QueueEvent(wxEvent* event) override
    {
        std::unique_ptr<wxEvent> owned(event);
        if (auto* threadEvent = dynamic_cast<wxThreadEvent*>(event)) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_ids.push_back(threadEvent->GetId());
            m_texts.push_back(threadEvent->GetString());
        }
    }
    int Count(int id) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return static_cast<int>(std::count(m_ids.begin(), m_ids.end(), id));
    }

    // The texts of the events with the id, in the order they came.
    std::vector<wxString> Texts(int id) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<wxString> texts;
        for (std::size_t i = 0; i < m_ids.size(); ++i) {
            if (m_ids[i] == id)
                texts.push_back(m_texts[i]);
        }
        return texts;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<int> m_ids;
    std::vector<wxString> m_texts;
};
