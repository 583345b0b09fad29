/*
 * Keeps one pointer to the installed dialog factory, null until Install, and never deletes it.
 */
#include "host/dialogfactory.h"

#include <atomic>

namespace {

std::atomic<HostDialogFactory*> g_factory{nullptr};

} // namespace

HostDialogFactory* HostDialogFactory::Get()
{
    return g_factory.load();
}

void HostDialogFactory::Install(HostDialogFactory* factory)
{
    g_factory.store(factory);
}
