#pragma once

// The engine on no-op GL, made once per fuzz program: textures and programs are made without a
// context, and draws build everything they would send to the GPU.
#include "kite/frame/Director.h"
#include "kite/platform/GLDispatch.h"
#include "kite/render/Configuration.h"
#include "kite/render/GLStateCache.h"

namespace kite::fuzz {

inline void startNoopEngine()
{
    static const bool started = [] {
        GLDispatch::useNoopGL();
        Configuration::getInstance()->gatherGPUInfo();
        GLStateCache::invalidateStateCache();
        Director::getInstance();
        return true;
    }();
    (void)started;
}

} // namespace kite::fuzz
