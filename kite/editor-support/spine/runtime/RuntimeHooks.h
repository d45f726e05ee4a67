#pragma once

#include <string>

namespace spine {

struct spAtlasPage;

// What the runtime asks of the engine it runs in. The engine's Spine nodes define them.

// Gives the page its texture (its renderer object) and sets its width and height to the texture's
// pixel size; a page whose image cannot be loaded keeps a null renderer object.
void createAtlasPageTexture(spAtlasPage* page, const char* path);
// Releases the page's texture, if it has one.
void disposeAtlasPageTexture(spAtlasPage* page);
// The file's bytes in a new block from the runtime's allocator (released with spine::release), and
// their count in `length`; null with length 0 when it cannot be read or is empty, and `why` then
// says why for the caller's line ("no such file", "it is empty"), or is empty for a file the reader
// refused, which has the reader's line already.
char* readRuntimeFile(const char* path, int* length, std::string* why);

} // namespace spine
