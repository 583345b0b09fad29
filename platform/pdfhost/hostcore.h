#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/pdfhost/hostapi.h"

// Atoms and the callbacks the plug-in wraps its procedures in; calls them for the host.
class HostCore : public CoreServices {
public:
    Atom AtomFromText(const wxString& text) override;
    wxString TextOfAtom(Atom atom) override;
    HostCallback CreateCallback(ExtensionId extension, HostProcedure procedure) override;
    void DestroyCallback(HostCallback callback) override;
    bool IsTerminating() override { return m_terminating; }
    void SetTerminating() { m_terminating = true; }

    // Throw HostError when the callback is unknown or wraps another kind of procedure.
    bool CallPluginProc(HostCallback callback) const;
    void CallClientProc(HostCallback callback, void* clientData) const;
    bool CallTestProc(HostCallback callback, void* clientData) const;
    void CallNotificationProc(HostCallback callback, const HostNotification& notification,
                              void* clientData) const;

    bool IsLive(HostCallback callback) const { return m_callbacks.count(callback) != 0; }
    ExtensionId OwnerOf(HostCallback callback) const;
    std::size_t LiveCallbackCount() const { return m_callbacks.size(); }

private:
    struct Entry {
        ExtensionId extension = 0;
        HostProcedure procedure;
    };
    template <class Proc>
    Proc ProcedureOf(HostCallback callback) const;

    std::vector<wxString> m_atomTexts; // atom n is m_atomTexts[n - 1]
    std::map<HostCallback, Entry> m_callbacks;
    std::uint32_t m_lastCallback = 0;
    bool m_terminating = false;
};
