/*
 * Copies a component's fields out of either scene form into plain members, so that callers need
 * not know which form they came from. The constructor picks the form, and the two readers fill the
 * same members, JSON by key and binary by child position. Whatever the source lacks keeps its
 * default, and the has-flags tell a missing field from an empty one where callers need that. The
 * text is held as strings of the record's own, so it stays valid after the source is gone.
 */
#include "kite/editor-support/studio/ComponentRecord.h"

#include "kite/editor-support/studio/ComponentSource.h"
#include "kite/editor-support/studio/CsbLoader.h"
#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/JsonValueHelper.h"
#include "kite/editor-support/studio/stExpCsbNode.h"

namespace studio {

namespace {

// Positions of the binary record's children.
const int kClassNameChild = 1;
const int kNameChild = 2;
const int kLoopChild = 5;
const int kActionChild = 6;
// Positions inside the file data.
const int kPathChild = 0;
const int kPlistChild = 1;
const int kResourceTypeChild = 2;

// Child index of an array of count records, or null when the array is shorter.
const stExpCsbNode* childAt(const stExpCsbNode* children, int count, int index)
{
    // The index is not tested for being negative; callers pass fixed positions of 0 or more.
    return children && index < count ? &children[index] : nullptr;
}

} // namespace

ComponentRecord::ComponentRecord(const ComponentSource& source, int fileDataChild)
{
    // JSON wins if both forms are set. With neither, or with binary children but no loader, the
    // record stays at its defaults and hasClassName() is false.
    if (source.jsonValue)
        readJson(source);
    else if (source.binaryNode && source.loader)
        readBinary(source, fileDataChild);
}

void ComponentRecord::readJson(const ComponentSource& source)
{
    const JsonValueHelper* json = JsonValueHelper::getInstance();
    const rapidjson::Value& value = *source.jsonValue;
    if (const char* className = json->getStringValue(value, "classname"))
    {
        _hasClassName = true;
        _className = className;
    }
    if (const char* name = json->getStringValue(value, "name"))
        _name = name;
    const rapidjson::Value& fileData = json->getSubDictionary(value, "fileData");
    _hasFileData = fileData.IsObject();
    if (const char* path = json->getStringValue(fileData, "path"))
    {
        _hasPath = true;
        _path = path;
    }
    if (const char* plist = json->getStringValue(fileData, "plistFile"))
    {
        _hasPlist = true;
        _plist = plist;
    }
    // The default is -1 because 0 is a real type: a missing one must not be taken for a plain
    // file.
    _resourceType = json->getIntValue(fileData, "resourceType", -1);
    _loop = json->getIntValue(value, "loop") != 0;
    if (const char* action = json->getStringValue(value, "selectedactionname"))
        _actionName = action;
}

void ComponentRecord::readBinary(const ComponentSource& source, int fileDataChild)
{
    _binary = true;
    CsbLoader* loader = source.loader;
    const stExpCsbNode* children = source.binaryNode;
    const int count = source.binaryChildCount;
    if (const stExpCsbNode* className = childAt(children, count, kClassNameChild))
    {
        _className = className->getValue(loader);
        // An empty class name counts as missing here, unlike path and plist below, which count as
        // present as soon as their child exists, even with empty text.
        _hasClassName = !_className.empty();
    }
    if (const stExpCsbNode* name = childAt(children, count, kNameChild))
        _name = name->getValue(loader);
    if (const stExpCsbNode* loop = childAt(children, count, kLoopChild))
        _loop = CsbNodeReader::toInt(loop->getValue(loader)) != 0;
    if (const stExpCsbNode* action = childAt(children, count, kActionChild))
        _actionName = action->getValue(loader);

    const stExpCsbNode* fileData = childAt(children, count, fileDataChild);
    // Returning early leaves path and plist absent and the resource type at -1.
    if (!fileData || fileData->getChildNum() <= 0)
        return;
    _hasFileData = true;
    const stExpCsbNode* fields = fileData->getChildArray(loader);
    // The count bounds the positional reads: file data with 2 children yields a path and a plist,
    // while position 2 is out of range and the resource type stays -1.
    const int fieldCount = fileData->getChildNum();
    if (const stExpCsbNode* path = childAt(fields, fieldCount, kPathChild))
    {
        _hasPath = true;
        _path = path->getValue(loader);
    }
    if (const stExpCsbNode* plist = childAt(fields, fieldCount, kPlistChild))
    {
        _hasPlist = true;
        _plist = plist->getValue(loader);
    }
    if (const stExpCsbNode* type = childAt(fields, fieldCount, kResourceTypeChild))
        _resourceType = CsbNodeReader::toInt(type->getValue(loader));
}

} // namespace studio
