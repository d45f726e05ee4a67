#pragma once

#include "kite/runtime/Component.h"

#include <string>

namespace studio {

// A sound a node carries: the file and whether it loops. Playing it comes later; for now the
// component only holds what the node file says.
class ComAudio : public kite::Component
{
public:
    // The name a new component has until its owner names it.
    static const char* const DEFAULT_NAME;

    // Autoreleased, or null when memory runs out.
    static ComAudio* create();

    bool init() override;

    void setFile(const std::string& path) { _filePath = path; }
    const std::string& getFile() const { return _filePath; }
    void setLoop(bool loop) { _loop = loop; }
    bool isLoop() const { return _loop; }

private:
    ComAudio() = default;

    std::string _filePath;
    bool _loop = false;
};

} // namespace studio
