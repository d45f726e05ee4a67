#include "kite/editor-support/studio/GUIReader.h"

#include "kite/editor-support/studio/CsbNodeReader.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

namespace studio {

namespace {

GUIReader* s_instance = nullptr;

const size_t kShortestVersionText = 7;
const int64_t kPartWeights[] = {1000, 100, 10, 1};

} // namespace

GUIReader* GUIReader::getInstance()
{
    if (!s_instance)
        s_instance = new (std::nothrow) GUIReader();
    return s_instance;
}

void GUIReader::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

int GUIReader::getVersionInteger(const char* versionText) const
{
    if (!versionText || std::strlen(versionText) < kShortestVersionText)
        return 0;
    int64_t version = 0;
    const char* part = versionText;
    for (int64_t weight : kPartWeights)
    {
        version += CsbNodeReader::toInt(part) * weight;
        const char* dot = part ? std::strchr(part, '.') : nullptr;
        // The fourth part runs to the end of the text; a missing part counts 0.
        part = dot && weight != 1 ? dot + 1 : nullptr;
    }
    return static_cast<int>(std::clamp<int64_t>(version, INT_MIN, INT_MAX));
}

} // namespace studio
