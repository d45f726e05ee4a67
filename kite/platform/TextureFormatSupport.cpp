/*
 * Packs the four support switches into one atomic word on install and unpacks them into a fresh
 * copy on each query. An install replaces the whole set, so switches left false are turned off.
 */
#include "kite/platform/TextureFormatSupport.h"

#include <atomic>

namespace kite {

namespace {

// Each format has its own bit: S3TC with BGRA8888 is stored as 2 + 8 = 10.
constexpr unsigned PVRTC = 1;
constexpr unsigned S3TC = 2;
constexpr unsigned ATITC = 4;
constexpr unsigned BGRA8888 = 8;

// One word, so a decoder never sees half of an update.
std::atomic<unsigned> installedFlags{0};

} // namespace

void TextureFormatSupport::install(const TextureFormatSupport& support)
{
    installedFlags.store((support.pvrtc ? PVRTC : 0) | (support.s3tc ? S3TC : 0)
                         | (support.atitc ? ATITC : 0) | (support.bgra8888 ? BGRA8888 : 0));
}

TextureFormatSupport TextureFormatSupport::installed()
{
    const unsigned flags = installedFlags.load();
    TextureFormatSupport support;
    support.pvrtc = flags & PVRTC;
    support.s3tc = flags & S3TC;
    support.atitc = flags & ATITC;
    support.bgra8888 = flags & BGRA8888;
    return support;
}

} // namespace kite
