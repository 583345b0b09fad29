#pragma once

#include <cstdint>

#include "platform/pdfhost/hostapi.h"

// The plug-in's face towards the host: handshake, menus and toolbar button, the launch
// command, the idle procedure and document notifications, and the unload. Host thread only.

bool PluginHandshake(std::uint32_t handshakeVersion, HandshakeRecord& record);
bool PluginInit();
bool PluginUnload();

// The idle procedure runs every this many ticks of the host's idle loop.
constexpr int kIdlePeriodTicks = 5;

// The launch command of the menu item and the toolbar button.
void LaunchDuzudid();
void ShowAboutText();
void HostIdleProc(void* clientData);

// Unregisters the idle procedure and every notification; safe to run twice.
void UnregisterHostCallbacks();
// Stops the bridge and the main window's work, unregisters everything, ends the GUI thread.
void ShutdownGui();

// Forgets the host's services; after an unload, before loading into another host.
void ForgetHost();
