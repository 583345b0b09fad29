/*
 * Holds the one installed factory in an atomic pointer, null until Install stores one.
 */
#include "host/mainframefactory.h"

#include <atomic>

namespace {

std::atomic<MainFrameFactory*> g_factory{nullptr};

} // namespace

MainFrameFactory* MainFrameFactory::Get()
{
    return g_factory.load();
}

void MainFrameFactory::Install(MainFrameFactory* factory)
{
    g_factory.store(factory);
}
