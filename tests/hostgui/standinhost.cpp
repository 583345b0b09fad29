#include "tests/hostgui/standinhost.h"

#include <gtest/gtest.h>

#include "host/hostbridge.h"
#include "host/pdfengine.h"
#include "host/pluginentry.h"

namespace {

constexpr ExtensionId kExtension = 7;

} // namespace

StandInHost::StandInHost(const std::filesystem::path& outputDir) : m_host(m_log)
{
    HostServices services = m_host.Services();
    services.extensionId = kExtension;
    std::uint32_t version = 0;
    const PluginSetupProc setup = PlugInMain(kHostHandshakeVersion, &version);
    HandshakeRecord record;
    EXPECT_TRUE(setup && setup(kHostHandshakeVersion, services, record));
    m_host.View().SetSaving(wxString::FromUTF8(outputDir.u8string()), true);
    m_idleCallback = m_host.Core().CreateCallback(kExtension, &HostIdleProc);
    m_host.View().RegisterIdleProc(m_idleCallback, nullptr, kIdlePeriodTicks);
    PdfEngine::RegisterNotifications();
    m_thread = std::thread([this] { Loop(); });
}

StandInHost::~StandInHost()
{
    // The flag is set before the wake, so a loop roused from its wait finds it set and leaves.
    // Joining then makes sure that no tick runs during the release below.
    m_stop = true;
    m_host.View().WakeIdleLoop();
    m_thread.join();
    // The host thread has ended: this thread is the host's now.
    PdfEngine::ReleaseAll();
    PdfEngine::CloseGenerationSources();
    PdfEngine::UnregisterNotifications();
    m_host.View().UnregisterIdleProc(m_idleCallback, nullptr);
    m_host.Core().DestroyCallback(m_idleCallback);
    ForgetHost();
}

void StandInHost::Loop()
{
    while (!m_stop) {
        m_host.View().Tick();
        m_host.View().WaitForNextTick();
    }
}
