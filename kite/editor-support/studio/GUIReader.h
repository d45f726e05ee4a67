#pragma once

#include "kite/runtime/Ref.h"

#include <string>

namespace studio {

// Turns UI layouts exported by the studio editor into widget trees, and keeps the folder of the
// file being read, from which the widget readers resolve image names. One instance.
class GUIReader : public kite::Ref
{
public:
    // Made on first use; null when that fails, and the next call tries again.
    static GUIReader* getInstance();
    static void destroyInstance();

    // The folder of the UI file being read, ending in "/", or empty.
    void setFilePath(const std::string& filePath) { _filePath = filePath; }
    const std::string& getFilePath() const { return _filePath; }

    // "a.b.c.d" as a × 1000 + b × 100 + c × 10 + d: 0 for a text of 6 characters or fewer (and for
    // null); parts that are missing or start without digits count 0. Files write these numbers, so
    // every part and the sum are held to the int range.
    int getVersionInteger(const char* versionText) const;

private:
    GUIReader() = default;

    std::string _filePath;
};

} // namespace studio
