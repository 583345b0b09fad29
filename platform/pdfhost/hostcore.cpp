/*
 * Keeps two registries for the plug-in: texts numbered as atoms, and procedures numbered as
 * callbacks. A callback is created with its owner's id, called through the Call methods, and
 * destroyed by handle. The Call methods go through ProcedureOf, which looks the handle up and
 * checks the kind of procedure before anything runs.
 */
#include "platform/pdfhost/hostcore.h"

#include "platform/pdfhost/hosterrorcodes.h"

Atom HostCore::AtomFromText(const wxString& text)
{
    // A text seen before gives its old atom again. The index is shifted by one, so the text at
    // index 0 is atom 1.
    for (std::size_t i = 0; i < m_atomTexts.size(); ++i) {
        if (m_atomTexts[i] == text) {
            return Atom(static_cast<std::uint32_t>(i + 1));
        }
    }
    m_atomTexts.push_back(text);
    return Atom(static_cast<std::uint32_t>(m_atomTexts.size()));
}

wxString HostCore::TextOfAtom(Atom atom)
{
    if (!atom || atom.Id() > m_atomTexts.size()) {
        throw HostError(kHostErrorBadHandle, "unknown atom");
    }
    return m_atomTexts[atom.Id() - 1];
}

HostCallback HostCore::CreateCallback(ExtensionId extension, HostProcedure procedure)
{
    // The variant holds one of several pointer types; the visit tests whichever it holds.
    const bool empty = std::visit([](auto proc) { return proc == nullptr; }, procedure);
    if (empty) {
        throw HostError(kHostErrorBadArgument, "a callback needs a procedure");
    }
    // The counter goes on after a callback is destroyed, so a stale handle does not reach a
    // procedure registered later.
    const HostCallback callback(++m_lastCallback);
    m_callbacks[callback] = Entry{extension, procedure};
    return callback;
}

void HostCore::DestroyCallback(HostCallback callback)
{
    if (m_callbacks.erase(callback) == 0) {
        throw HostError(kHostErrorBadHandle, "destroying an unknown callback");
    }
}

ExtensionId HostCore::OwnerOf(HostCallback callback) const
{
    const auto it = m_callbacks.find(callback);
    if (it == m_callbacks.end()) {
        throw HostError(kHostErrorBadHandle, "unknown callback");
    }
    return it->second.extension;
}

template <class Proc>
Proc HostCore::ProcedureOf(HostCallback callback) const
{
    const auto it = m_callbacks.find(callback);
    if (it == m_callbacks.end()) {
        throw HostError(kHostErrorBadHandle, "calling an unknown callback");
    }
    const Proc* proc = std::get_if<Proc>(&it->second.procedure);
    if (proc == nullptr) {
        throw HostError(kHostErrorBadArgument, "the callback wraps another kind of procedure");
    }
    // Returned by value: a procedure may destroy its own callback while it runs.
    return *proc;
}

bool HostCore::CallPluginProc(HostCallback callback) const
{
    return ProcedureOf<PluginProc>(callback)();
}

void HostCore::CallClientProc(HostCallback callback, void* clientData) const
{
    ProcedureOf<ClientProc>(callback)(clientData);
}

bool HostCore::CallTestProc(HostCallback callback, void* clientData) const
{
    return ProcedureOf<ClientTestProc>(callback)(clientData);
}

void HostCore::CallNotificationProc(HostCallback callback, const HostNotification& notification,
                                    void* clientData) const
{
    ProcedureOf<NotificationProc>(callback)(notification, clientData);
}
