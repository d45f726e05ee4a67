#pragma once

#include "kite/events/Component.h"
#include "kite/runtime/RapidJsonHeaders.h"
#include "kite/runtime/Value.h"

#include <string>

namespace studio {

// A key/value store on a node: values set at run time, backed by a JSON document a scene names.
// A getter takes the stored value first (converted to the asked kind), then the document's member
// of that name (a null member reads as the kind's zero), then the caller's default.
class ComAttribute : public kite::Component
{
public:
    static const char* const DEFAULT_NAME;

    // Autoreleased, or null when memory runs out.
    static ComAttribute* create();
    static kite::Ref* createInstance();

    bool init() override;

    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setBool(const std::string& key, bool value);
    void setString(const std::string& key, const std::string& value);

    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    bool getBool(const std::string& key, bool defaultValue = false) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;

    // Reads and parses the JSON file as the new backing document; false on a parse error.
    bool parse(const std::string& jsonFile);
    // Reads a scene record (a ComponentSource); true when its file parsed.
    bool serialize(void* source) override;

protected:
    ComAttribute() = default;

private:
    const kite::Value* stored(const std::string& key) const;
    bool inDocument(const std::string& key) const;

    kite::ValueMap _values;
    rapidjson::Document _document;
};

} // namespace studio
