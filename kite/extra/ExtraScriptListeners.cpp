#include "kite/extra/ExtraScriptListeners.h"

#include <atomic>

namespace kite {
namespace extra {

namespace {
std::atomic<ExtraScriptListeners*> installedListeners{nullptr};
}

void ExtraScriptListeners::install(ExtraScriptListeners* listeners)
{
    installedListeners = listeners;
}

ExtraScriptListeners* ExtraScriptListeners::installed()
{
    return installedListeners;
}

} // namespace extra
} // namespace kite
