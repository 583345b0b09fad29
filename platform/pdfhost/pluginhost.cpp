/*
 * Opens a plug-in library, agrees a version with it and then runs the procedures it hands back.
 * Load ends in the handshake, which fills m_record; Init and Unload call procedures from that
 * record, so they come after a successful Load. The plug-in is given m_services, built by the
 * constructor and completed in Load. Every procedure in the record runs through CallPlugin, which
 * logs a refusal or a standard exception and answers false.
 */
#include "platform/pdfhost/pluginhost.h"

#include <dlfcn.h>

#include <wx/filename.h>

namespace {

constexpr ExtensionId kPluginExtension = 1;
// The viewer's own window, as far as the plug-in needs to know it.
constexpr NativeWindow kViewerWindow = 1;

} // namespace

// m_services is declared after m_host in the class, so m_host is already built when Services() is
// called.
PluginHost::PluginHost(HostLog& log) : m_log(log), m_host(log), m_services(m_host.Services())
{
    m_services.extensionId = kPluginExtension;
    m_services.hostWindow = kViewerWindow;
}

bool PluginHost::Load(const wxString& path)
{
    wxFileName file(path);
    // dlopen searches the system's library directories for a name without a slash; an absolute
    // path names one file.
    file.MakeAbsolute();
    const wxString fullPath = file.GetFullPath();
    // RTLD_NOW makes an unresolved symbol fail here, not in the middle of a later call.
    void* handle = dlopen(fullPath.utf8_string().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        m_log.Error("cannot load the plug-in \"" + fullPath + "\": " + wxString::FromUTF8(dlerror()));
        return false;
    }
    auto entry = reinterpret_cast<PlugInMainProc>(dlsym(handle, "PlugInMain"));
    if (entry == nullptr) {
        m_log.Error("the plug-in \"" + fullPath + "\" has no entry PlugInMain");
        return false;
    }
    // Filled in before the handshake, because setup receives m_services.
    m_services.moduleHandle = handle;
    m_services.modulePath = fullPath;
    return Handshake(entry);
}

bool PluginHost::Handshake(PlugInMainProc entry)
{
    std::uint32_t version = 0;
    const PluginSetupProc setup = entry(kHostHandshakeVersion, &version);
    if (setup == nullptr) {
        m_log.Error(wxString::Format("the plug-in refused handshake version 0x%X", kHostHandshakeVersion));
        return false;
    }
    if (version != kHostHandshakeVersion) {
        m_log.Error(wxString::Format("the plug-in asks for handshake version 0x%X; this host speaks 0x%X only",
                                     version, kHostHandshakeVersion));
        return false;
    }
    // Stays false when setup throws, so the exception's text and the refusal are both logged.
    bool accepted = false;
    try {
        accepted = setup(version, m_services, m_record);
    } catch (const std::exception& error) {
        m_log.Error(wxString::FromUTF8(error.what()));
    }
    if (!accepted) {
        m_log.Error("the plug-in refused the handshake");
        return false;
    }
    if (!m_host.Core().IsLive(m_record.init) || !m_host.Core().IsLive(m_record.unload)) {
        m_log.Error("the plug-in's handshake gave no init or unload procedure");
        return false;
    }
    m_log.Line("handshake: " + ExtensionName());
    // The import procedure runs only if the export one succeeded or was absent.
    return CallPlugin(m_record.exportTables, "export") && CallPlugin(m_record.importTables, "import");
}

bool PluginHost::Init()
{
    return CallPlugin(m_record.init, "init");
}

void PluginHost::Unload()
{
    m_log.Line("unload: begin");
    // The result is dropped: CallPlugin has logged any failure, and the check for leftovers runs
    // either way.
    CallPlugin(m_record.unload, "unload");
    m_log.Line("unload: end");
    for (const wxString& left : m_host.View().RegisteredBy(Extension())) {
        m_log.Error("still registered after unload: " + left);
    }
}

wxString PluginHost::ExtensionName()
{
    try {
        return m_host.Core().TextOfAtom(m_record.extensionName);
    } catch (const HostError&) {
        return "(unnamed)";
    }
}

bool PluginHost::CallPlugin(HostCallback callback, const char* what)
{
    // The table callbacks are optional; init and unload were checked at the handshake.
    if (!callback) {
        return true;
    }
    bool result = false;
    try {
        result = m_host.Core().CallPluginProc(callback);
    } catch (const std::exception& error) {
        m_log.Error(wxString::FromUTF8(error.what()));
    }
    if (!result) {
        m_log.Error(wxString::Format("the plug-in's %s procedure failed", what));
    }
    return result;
}
