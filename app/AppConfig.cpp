#include "app/AppConfig.h"

#include "kite/platform/FileUtils.h"
#include "kite/runtime/Log.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

namespace {

AppConfig* s_sharedConfig = nullptr;

const char* const kConfigFile = "config.json";

// The string member of the object, when it is one; otherwise the fallback.
std::string stringMember(const rapidjson::Value& object, const char* name,
                         const std::string& fallback)
{
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsString())
        return fallback;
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

AppConfig::~AppConfig() = default;

void AppConfig::load(const std::string& path)
{
    kite::FileUtils* files = kite::FileUtils::getInstance();
    const std::string fullPath = path.empty() ? files->fullPathForFilename(kConfigFile) : path;
    const std::string text = files->getStringFromFile(fullPath);
    if (text.empty())
        return;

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
    _scriptKey = stringMember(settings, "scriptKey", _scriptKey);
    _scriptSign = stringMember(settings, "scriptSign", _scriptSign);
}
