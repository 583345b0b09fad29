#pragma once

#include <vector>

#include "platform/pdfhost/hostapi.h"

// The plug-in's registrations for host notifications.
class NotificationCenter {
public:
    struct Registration {
        int number = 0;
        ExtensionId extension = 0;
        HostCallback callback;
        void* clientData = nullptr;
        bool operator==(const Registration& other) const;
    };

    void Register(const Registration& registration);
    void Unregister(const Registration& registration);
    bool IsRegistered(const Registration& registration) const;
    // The registrations for one number, in the order they were made.
    std::vector<Registration> For(int number) const;
    const std::vector<Registration>& All() const { return m_registrations; }

private:
    std::vector<Registration> m_registrations;
};
