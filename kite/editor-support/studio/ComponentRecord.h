#pragma once

#include <string>

namespace studio {

class CsbLoader;
class stExpCsbNode;
struct ComponentSource;

// The fields of a scene component record that the attribute, render and audio components read,
// taken alike from the JSON object or from the binary children by position. A binary child the
// record lacks counts as absent.
class ComponentRecord
{
public:
    // Where the binary form keeps the file data: child 4, or child 3 for attributes.
    static const int kFileDataChild = 4;
    static const int kAttributeFileDataChild = 3;

    ComponentRecord(const ComponentSource& source, int fileDataChild);

    bool isBinary() const { return _binary; }
    bool hasClassName() const { return _hasClassName; }
    bool hasFileData() const { return _hasFileData; }
    bool hasPath() const { return _hasPath; }
    bool hasPlist() const { return _hasPlist; }

    const std::string& className() const { return _className; }
    // The component name when the record gives one, else the class name.
    const std::string& componentName() const { return _name.empty() ? _className : _name; }
    const std::string& path() const { return _path; }
    const std::string& plist() const { return _plist; }
    int resourceType() const { return _resourceType; }
    bool loop() const { return _loop; }
    const std::string& actionName() const { return _actionName; }

private:
    void readJson(const ComponentSource& source);
    void readBinary(const ComponentSource& source, int fileDataChild);

    bool _binary = false;
    bool _hasClassName = false;
    bool _hasFileData = false;
    bool _hasPath = false;
    bool _hasPlist = false;
    std::string _className;
    std::string _name;
    std::string _path;
    std::string _plist;
    int _resourceType = -1;
    bool _loop = false;
    std::string _actionName;
};

} // namespace studio
