/*
 * Stores the platform implementation in a context, which takes ownership, and looks it up again
 * through whichever context is current.
 */
#include "engine/platform/PlatformServices.h"

#include "engine/core/Context.h"

#include <cassert>

namespace Engine {

PlatformServices& PlatformServices::current() {
    PlatformServices* platform = Context::current().find<PlatformServices>();
    assert(platform && "the engine context was set up without platform services");
    return *platform;
}

void PlatformServices::install(Context& context, std::unique_ptr<PlatformServices> platform) {
    context.set(std::move(platform));
}

}  // namespace Engine
