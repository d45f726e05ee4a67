#include "kite/editor-support/studio/ComAttribute.h"

#include "kite/editor-support/studio/ComponentRecord.h"
#include "kite/editor-support/studio/ComponentSource.h"
#include "kite/editor-support/studio/JsonValueHelper.h"
#include "kite/platform/FileUtils.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ObjectFactory.h"

#include <new>

namespace studio {

const char* const ComAttribute::DEFAULT_NAME = "KTComAttribute";

namespace {
const kite::ObjectFactory::TypeInfo s_type("ComAttribute", &ComAttribute::createInstance);
}

ComAttribute* ComAttribute::create()
{
    auto* attribute = new (std::nothrow) ComAttribute();
    if (attribute && attribute->init())
    {
        attribute->autorelease();
        return attribute;
    }
    delete attribute;
    return nullptr;
}

kite::Ref* ComAttribute::createInstance()
{
    return create();
}

bool ComAttribute::init()
{
    setName(DEFAULT_NAME);
    return true;
}

void ComAttribute::setInt(const std::string& key, int value)
{
    _values[key] = kite::Value(value);
}

void ComAttribute::setFloat(const std::string& key, float value)
{
    _values[key] = kite::Value(value);
}

void ComAttribute::setBool(const std::string& key, bool value)
{
    _values[key] = kite::Value(value);
}

void ComAttribute::setString(const std::string& key, const std::string& value)
{
    _values[key] = kite::Value(value);
}

const kite::Value* ComAttribute::stored(const std::string& key) const
{
    const auto found = _values.find(key);
    return found == _values.end() ? nullptr : &found->second;
}

bool ComAttribute::inDocument(const std::string& key) const
{
    return JsonValueHelper::getInstance()->checkObjectExist(_document, key.c_str());
}

int ComAttribute::getInt(const std::string& key, int defaultValue) const
{
    if (const kite::Value* value = stored(key))
        return value->asInt();
    if (inDocument(key))
        return JsonValueHelper::getInstance()->getIntValue(_document, key.c_str());
    return defaultValue;
}

float ComAttribute::getFloat(const std::string& key, float defaultValue) const
{
    if (const kite::Value* value = stored(key))
        return value->asFloat();
    if (inDocument(key))
        return JsonValueHelper::getInstance()->getFloatValue(_document, key.c_str());
    return defaultValue;
}

bool ComAttribute::getBool(const std::string& key, bool defaultValue) const
{
    if (const kite::Value* value = stored(key))
        return value->asBool();
    if (inDocument(key))
        return JsonValueHelper::getInstance()->getBooleanValue(_document, key.c_str());
    return defaultValue;
}

std::string ComAttribute::getString(const std::string& key, const std::string& defaultValue) const
{
    if (const kite::Value* value = stored(key))
        return value->asString();
    if (inDocument(key))
    {
        const char* text = JsonValueHelper::getInstance()->getStringValue(_document, key.c_str());
        return text ? text : "";
    }
    return defaultValue;
}

bool ComAttribute::parse(const std::string& jsonFile)
{
    const std::string text = kite::FileUtils::getInstance()->getStringFromFile(jsonFile);
    _document.Parse<rapidjson::kParseIterativeFlag>(text.c_str());
    if (_document.HasParseError())
    {
        kite::log("ComAttribute: the attribute file [%s] is not JSON\n", jsonFile.c_str());
        return false;
    }
    return true;
}

bool ComAttribute::serialize(void* source)
{
    if (!source)
        return false;
    const ComponentRecord record(*static_cast<const ComponentSource*>(source),
                                 ComponentRecord::kAttributeFileDataChild);
    if (!record.hasClassName() || !record.hasFileData() || !record.hasPath()
        || record.resourceType() != 0)
        return false;
    setName(record.componentName());
    return parse(kite::FileUtils::getInstance()->fullPathForFilename(record.path()));
}

} // namespace studio
