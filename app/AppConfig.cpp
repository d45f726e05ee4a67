/*
 * Loads the start-up settings into a shared instance made on demand. The text passes through a
 * nesting check, then the parser, then a lookup of "init_cfg", and the values found there are
 * copied into plain fields that the getters read. A failure at one of these stages returns early
 * and leaves the fields as they were.
 */
#include "app/AppConfig.h"

#include "kite/platform/FileUtils.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/RapidJsonHeaders.h"

#include <algorithm>

namespace {

AppConfig* s_sharedConfig = nullptr;

const char* const kConfigFile = "config.json";

// The parser recurses once per nested array or object, so a hostile file could overflow the stack;
// no real config comes near this.
const size_t kMaxNesting = 512;

// The deepest nesting of arrays and objects in the text. Brackets inside strings do not count.
size_t nestingDepth(const std::string& text)
{
    // For {"a":[1,"]"]} the depth goes to 1 at the brace and 2 at the bracket, the quoted bracket
    // is skipped, and the result is 2. A stray closing bracket at depth 0 is ignored, so the
    // unsigned count cannot wrap.
    size_t depth = 0;
    size_t deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (inString)
        {
            // Skipping the character after a backslash keeps an escaped quote from ending the
            // string early.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
            deepest = std::max(deepest, ++depth);
        else if ((c == ']' || c == '}') && depth > 0)
            --depth;
    }
    return deepest;
}

// The string member of the object, when it is one; otherwise the fallback.
std::string stringMember(const rapidjson::Value& object, const char* name,
                         const std::string& fallback)
{
    // FindMember needs an object, so callers check the type first.
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsString())
        return fallback;
    // Passing the length keeps any null character inside the string.
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

} // namespace

struct AppConfig::Document
{
    rapidjson::Document json;
};

AppConfig* AppConfig::getInstance()
{
    if (s_sharedConfig == nullptr)
    {
        s_sharedConfig = new AppConfig();
        s_sharedConfig->load("");
    }
    return s_sharedConfig;
}

void AppConfig::destroyInstance()
{
    delete s_sharedConfig;
    s_sharedConfig = nullptr;
}

AppConfig::AppConfig()
    : _document(new Document())
{
}

// Defined here because unique_ptr can delete a Document only where the type is complete.
AppConfig::~AppConfig() = default;

void AppConfig::load(const std::string& path)
{
    kite::FileUtils* files = kite::FileUtils::getInstance();
    const std::string fullPath = path.empty() ? files->fullPathForFilename(kConfigFile) : path;
    const std::string text = files->getStringFromFile(fullPath);
    if (text.empty())
        return;

    // This has to come before Parse, where the recursion happens. A depth of 512 passes and 513 is
    // refused.
    if (nestingDepth(text) > kMaxNesting)
    {
        kite::log("read json file %s failed because of nesting deeper than %zu levels",
                  fullPath.c_str(), kMaxNesting);
        return;
    }
    rapidjson::Document& json = _document->json;
    json.Parse<rapidjson::kParseDefaultFlags>(text.c_str(), text.length());
    if (json.HasParseError())
    {
        kite::log("read json file %s failed because of %s", fullPath.c_str(),
                  rapidjson::GetParseError_En(json.GetParseError()));
        return;
    }
    if (!json.IsObject())
        return;
    const auto initConfig = json.FindMember("init_cfg");
    if (initConfig == json.MemberEnd() || !initConfig->value.IsObject())
        return;
    const rapidjson::Value& settings = initConfig->value;

    const auto landscape = settings.FindMember("isLandscape");
    if (landscape != settings.MemberEnd() && landscape->value.IsBool())
        _isLandscape = landscape->value.GetBool();
    // The current value serves as the fallback, so an absent or mistyped member changes nothing,
    // even on a second load.
    _name = stringMember(settings, "name", _name);
    _scriptKey = stringMember(settings, "scriptKey", _scriptKey);
    _scriptSign = stringMember(settings, "scriptSign", _scriptSign);
}
