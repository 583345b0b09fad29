#pragma once

#include "platform/pdfhost/hostapi.h"
#include "platform/pdfhost/hostlog.h"
#include "platform/pdfhost/hostserviceset.h"

// Loads the plug-in library and walks it through its life: entry, handshake, init, unload.
// The library stays loaded until the process ends: its threads and the toolkit it started
// may still hold code of it.
class PluginHost {
public:
    explicit PluginHost(HostLog& log);
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    // Each answers false after logging a host error.
    bool Load(const wxString& path);
    bool Init();
    // Runs the plug-in's unload and logs what it left registered.
    void Unload();

    ExtensionId Extension() const { return m_services.extensionId; }
    wxString ExtensionName();
    HostView& View() { return m_host.View(); }
    HostCore& Core() { return m_host.Core(); }
    HostPdfServices& Pdf() { return m_host.Pdf(); }

private:
    bool Handshake(PlugInMainProc entry);
    bool CallPlugin(HostCallback callback, const char* what);

    HostLog& m_log;
    HostServiceSet m_host;
    HostServices m_services;
    HandshakeRecord m_record;
};
