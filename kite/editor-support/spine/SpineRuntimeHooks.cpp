// The engine's side of the skeleton runtime: atlas pages become textures of the Director's texture
// cache, and files are read through FileUtils.
#include "kite/editor-support/spine/runtime/Allocation.h"
#include "kite/editor-support/spine/runtime/RuntimeHooks.h"
#include "kite/editor-support/spine/runtime/spAtlasPage.h"
#include "kite/frame/Director.h"
#include "kite/platform/FileUtils.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureCache.h"

#include <climits>
#include <cstring>

namespace spine {

// On a failed load the page is left exactly as it was, sizes included.
void createAtlasPageTexture(spAtlasPage* page, const char* path)
{
    kite::Texture2D* texture = kite::Director::getInstance()->getTextureCache()->addImage(path);
    if (texture == nullptr)
        return;
    // The page keeps a reference of its own, so the texture stays alive if the cache drops it;
    // disposeAtlasPageTexture gives that reference back.
    texture->retain();
    page->rendererObject = texture;
    page->width = texture->getPixelsWide();
    page->height = texture->getPixelsHigh();
}

void disposeAtlasPageTexture(spAtlasPage* page)
{
    if (page->rendererObject == nullptr)
        return;
    static_cast<kite::Texture2D*>(page->rendererObject)->release();
    // Clearing the pointer makes a second call for the same page return early instead of releasing
    // a reference it no longer holds.
    page->rendererObject = nullptr;
}

char* readRuntimeFile(const char* path, int* length, std::string* why)
{
    *length = 0;
    kite::FileUtils* files = kite::FileUtils::getInstance();
    kite::FileReader::Kind kind = kite::FileReader::Kind::Missing;
    const kite::Data data = files->readDataFromFile(files->fullPathForFilename(path), &kind);
    // The upper bound keeps the later cast to int from losing part of the size.
    if (data.getSize() <= 0 || data.getSize() > INT_MAX)
    {
        const char* reason = kite::FileReader::whyNoBytes(kind);
        *why = reason ? reason : "";
        return nullptr;
    }
    char* bytes = SPINE_ALLOCATE(char, data.getSize());
    if (bytes == nullptr)
        return nullptr;
    // The block holds exactly the file's bytes with no terminating zero, so callers must go by
    // length, which stays 0 until the copy is done.
    std::memcpy(bytes, data.getBytes(), static_cast<std::size_t>(data.getSize()));
    *length = static_cast<int>(data.getSize());
    return bytes;
}

} // namespace spine
