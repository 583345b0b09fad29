/*
 * Holds registrations in a flat list without duplicates; adding one that is present or removing
 * one that is absent throws HostError and leaves the list as it was.
 */
#include "platform/pdfhost/notificationcenter.h"

#include <algorithm>

#include "platform/pdfhost/hosterrorcodes.h"

bool NotificationCenter::Registration::operator==(const Registration& other) const
{
    // All four fields take part, so one callback may be registered several times with different
    // client data, and unregistering needs exactly the values given at registration.
    return number == other.number && extension == other.extension && callback == other.callback &&
           clientData == other.clientData;
}

void NotificationCenter::Register(const Registration& registration)
{
    if (IsRegistered(registration)) {
        throw HostError(kHostErrorState, "the notification is registered already");
    }
    m_registrations.push_back(registration);
}

void NotificationCenter::Unregister(const Registration& registration)
{
    const auto it = std::find(m_registrations.begin(), m_registrations.end(), registration);
    if (it == m_registrations.end()) {
        throw HostError(kHostErrorState, "the notification is not registered");
    }
    m_registrations.erase(it);
}

bool NotificationCenter::IsRegistered(const Registration& registration) const
{
    return std::find(m_registrations.begin(), m_registrations.end(), registration) !=
           m_registrations.end();
}

std::vector<NotificationCenter::Registration> NotificationCenter::For(int number) const
{
    // The result is a copy, so a called procedure can change the list while the caller goes
    // through it.
    std::vector<Registration> matching;
    for (const Registration& registration : m_registrations) {
        if (registration.number == number) {
            matching.push_back(registration);
        }
    }
    return matching;
}
