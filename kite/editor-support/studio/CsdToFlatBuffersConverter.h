#pragma once

#include <flatbuffers/flatbuffers.h>

#include <string>
#include <vector>

namespace studio {

// Turns editor source documents into node-file buffers in memory. What the readers share with it
// while they build options: the sprite sheets met so far, and the resource-kind rule.
class CsdToFlatBuffersConverter
{
public:
    // Lives from its first use to the end of the process.
    static CsdToFlatBuffersConverter* getInstance();

    // 0 for "Normal" and "Default", 0 for "MarkedSubImage" in simulator mode (the editor's preview
    // reads the image as its own file), 1 for every other word.
    int getResourceType(const std::string& word) const;

    // Sprite sheets met while converting one document, as strings of the document's builder, in the
    // order met, repeats kept.
    void addPlistFile(flatbuffers::Offset<flatbuffers::String> plistFile)
    {
        _plistFiles.push_back(plistFile);
    }
    const std::vector<flatbuffers::Offset<flatbuffers::String>>& getPlistFiles() const
    {
        return _plistFiles;
    }
    void clearPlistFiles() { _plistFiles.clear(); }

    // Set by the preview entry points, and by tests; nothing else clears it.
    void setSimulatorMode(bool simulatorMode) { _simulatorMode = simulatorMode; }
    bool isSimulatorMode() const { return _simulatorMode; }

private:
    CsdToFlatBuffersConverter() = default;

    std::vector<flatbuffers::Offset<flatbuffers::String>> _plistFiles;
    bool _simulatorMode = false;
};

} // namespace studio
