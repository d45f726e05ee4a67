/*
 * Parses a JSON file into a document that stays in memory and copies its keys into plain members
 * that the queries work on. Both loaders go through readJsonFile, which clears the previous state
 * first, so a failed load leaves the object unloaded rather than holding the older content. A full
 * load then reads the version keys, the assets and the search paths. The asset table and the
 * document are two views of the same download states: setAssetDownloadState changes both,
 * collectUnfinishedUnits reads the table, and saveToFile writes the document. The asset pointers
 * lead into that document, so they must be dropped before it is replaced.
 */
#include "kite/network/Manifest.h"

#include "kite/network/RelativeStoragePath.h"
#include "kite/platform/FileUtils.h"
#include "kite/runtime/FileReader.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/RapidJsonHeaders.h"

#include <algorithm>

namespace kite::extension {

namespace {

// How deeply arrays and objects nest in a JSON text, strings skipped.
int nestingDepth(const std::string& text)
{
    // Counts brackets in one pass without recursion, so the text can be measured before anything
    // parses it. For example, {"a":[1]} reaches 2.
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text)
    {
        if (inString)
        {
            // A backslash shields exactly one character. In "a\"{" the escaped quote does not end
            // the string, so the brace after it is not counted.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if (c == '{' || c == '[')
            deepest = std::max(deepest, ++depth);
        else if (c == '}' || c == ']')
            --depth;
    }
    return deepest;
}

std::string withTrailingSlash(const std::string& text)
{
    // Empty stays empty, because "/" alone would turn a missing folder into the root of the file
    // system; "res" becomes "res/" and "res/" is left as it is.
    return text.empty() || text.back() == '/' ? text : text + "/";
}

// The member's string, or `fallback` when it is absent or not a string.
std::string stringMember(const rapidjson::Value& object, const char* name,
                         const std::string& fallback = "")
{
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsString())
        return fallback;
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

} // namespace

// A failed read does not throw; callers learn of it from isLoaded().
Manifest::Manifest(const std::string& manifestUrl)
    : _fileUtils(FileUtils::getInstance())
{
    if (!manifestUrl.empty())
        loadManifestFile(manifestUrl);
}

Manifest::~Manifest() = default;

void Manifest::reset()
{
    // A version file sets the first flag alone and a manifest sets both, so the version keys are
    // cleared in either case and the asset data just after a full load.
    if (_versionLoaded || _loaded)
    {
        _groups.clear();
        _groupVersions.clear();
        _remoteManifestUrl.clear();
        _remoteVersionUrl.clear();
        _version.clear();
        _engineVersion.clear();
        _versionLoaded = false;
    }
    if (_loaded)
    {
        _assets.clear();
        _assetObjects.clear();
        _searchPaths.clear();
        _loaded = false;
    }
}

bool Manifest::readJsonFile(const std::string& path)
{
    // This must come before the document is swapped out: _assetObjects points at values inside it,
    // and those pointers would dangle. It also means that the old content is gone even if the new
    // file turns out to be unreadable.
    reset();
    // A fresh document also lets go of everything the last one allocated.
    rapidjson::Document().Swap(_document);
    if (!_fileUtils->isFileExist(path))
    {
        kite::log("Manifest: no file \"%s\"", path.c_str());
        return false;
    }
    // The kind records why no bytes came back, so that the log can tell the reasons apart.
    kite::FileReader::Kind kind = kite::FileReader::Kind::Missing;
    const std::string text = _fileUtils->readStringFromFile(path, &kind);
    if (text.empty())
    {
        kite::FileReader::logWhyNoBytes(kind, "Manifest: cannot read \"%s\"", path.c_str());
        return false;
    }
    // Checked on the raw text, before a document of that depth exists. A depth of exactly
    // kMaxJsonDepth is still accepted.
    if (nestingDepth(text) > kMaxJsonDepth)
    {
        kite::log("Manifest: \"%s\" nests deeper than %d levels", path.c_str(), kMaxJsonDepth);
        return false;
    }
    // The iterative flag makes the parser keep its own stack instead of recursing on the thread's.
    // Strings are copied into the document, so `text` may go away afterwards.
    _document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (_document.HasParseError())
    {
        kite::log("Manifest: \"%s\" is not JSON: %s (at byte %zu)", path.c_str(),
                  rapidjson::GetParseError_En(_document.GetParseError()),
                  _document.GetErrorOffset());
        rapidjson::Document().Swap(_document);
        return false;
    }
    // The key loaders call FindMember on the root, which RapidJSON allows on objects alone.
    if (!_document.IsObject())
    {
        kite::log("Manifest: \"%s\" does not hold a JSON object", path.c_str());
        return false;
    }
    return true;
}

void Manifest::loadManifestFile(const std::string& manifestUrl)
{
    // The root folder changes after a successful read, so a broken file leaves the earlier one in
    // place.
    if (!readJsonFile(manifestUrl))
        return;
    // Either kind of slash ends the folder, and it is kept: "res/v1/a.json" gives "res/v1/".
    const size_t separator = manifestUrl.find_last_of("/\\");
    if (separator != std::string::npos)
        _manifestRoot = manifestUrl.substr(0, separator + 1);
    loadManifestKeys();
}

void Manifest::loadVersionFile(const std::string& versionUrl)
{
    if (readJsonFile(versionUrl))
        loadVersionKeys();
}

void Manifest::loadVersionKeys()
{
    // Needs an object as the root, which readJsonFile has confirmed. A missing key, or one that is
    // not a string, becomes empty text and does not fail the load.
    _remoteManifestUrl = stringMember(_document, "remoteManifestUrl");
    _remoteVersionUrl = stringMember(_document, "remoteVersionUrl");
    _version = stringMember(_document, "version");
    _engineVersion = stringMember(_document, "engineVersion");
    const auto groups = _document.FindMember("groupVersions");
    if (groups != _document.MemberEnd() && groups->value.IsObject())
    {
        for (const auto& group : groups->value.GetObject())
        {
            const std::string id(group.name.GetString(), group.name.GetStringLength());
            // A version that is not a string counts as "0": {"a":"2","b":3} gives a the version
            // "2" and b the version "0".
            const std::string version =
                group.value.IsString()
                    ? std::string(group.value.GetString(), group.value.GetStringLength())
                    : "0";
            // The list keeps the order of the file, which the map cannot; sameVersionAs compares
            // that order.
            _groups.push_back(id);
            _groupVersions.emplace(id, version);
        }
    }
    _versionLoaded = true;
}

void Manifest::loadManifestKeys()
{
    loadVersionKeys();
    _packageUrl = withTrailingSlash(stringMember(_document, "packageUrl"));
    const auto assets = _document.FindMember("assets");
    if (assets != _document.MemberEnd() && assets->value.IsObject())
    {
        for (auto& asset : assets->value.GetObject())
        {
            const std::string key(asset.name.GetString(), asset.name.GetStringLength());
            // With a repeated key, emplace keeps the first entry, in step with the pointer kept
            // below.
            _assets.emplace(key, readAssetEntry(key, asset.value));
            // A repeated key is read back as its first member, so only that one is kept up to date.
            if (_assetObjects.count(key) == 0)
                _assetObjects.emplace(key, asset.value.IsObject() ? &asset.value : nullptr);
        }
    }
    const auto searchPaths = _document.FindMember("searchPaths");
    if (searchPaths != _document.MemberEnd() && searchPaths->value.IsArray())
    {
        for (const auto& entry : searchPaths->value.GetArray())
        {
            if (entry.IsString())
                _searchPaths.emplace_back(entry.GetString(), entry.GetStringLength());
        }
    }
    // Set last, once the assets and search paths are filled in.
    _loaded = true;
}

Manifest::AssetEntry Manifest::readAssetEntry(const std::string& key, const rapidjson::Value& value)
{
    AssetEntry entry;
    entry.path = key;
    // An asset that is not an object still counts: its key serves as its path, its digest is empty
    // and its state is not started.
    if (!value.IsObject())
        return entry;
    entry.md5 = stringMember(value, "md5");
    entry.path = stringMember(value, "path", key);
    const auto compressed = value.FindMember("compressed");
    entry.compressed = compressed != value.MemberEnd() && compressed->value.IsBool()
                       && compressed->value.GetBool();
    const auto state = value.FindMember("downloadState");
    if (state != value.MemberEnd() && state->value.IsInt())
        entry.downloadState = static_cast<AssetDownloadState>(state->value.GetInt());
    return entry;
}

bool Manifest::sameVersionAs(const Manifest* other) const
{
    if (other == nullptr)
        return false;
    if (_version != other->_version || _groups.size() != other->_groups.size())
        return false;
    for (size_t i = 0; i < _groups.size(); ++i)
    {
        const std::string& id = _groups[i];
        if (other->_groups[i] != id)
            return false;
        const auto theirs = other->_groupVersions.find(id);
        // at() cannot throw here, since loading puts every id of _groups into _groupVersions as
        // well.
        if (theirs == other->_groupVersions.end() || theirs->second != _groupVersions.at(id))
            return false;
    }
    return true;
}

Manifest::AssetDiff Manifest::diffAssets(const Manifest* other) const
{
    AssetDiff diff;
    if (other == nullptr)
        return diff;
    // A removed asset carries this manifest's entry, a changed one the other's, so the result
    // describes the file to fetch. Digests alone decide: an entry whose path differs but whose MD5
    // is equal is not reported.
    for (const auto& [key, entry] : _assets)
    {
        const auto theirs = other->_assets.find(key);
        if (theirs == other->_assets.end())
            diff.emplace(key, AssetDiffEntry{entry, AssetChange::REMOVED});
        else if (theirs->second.md5 != entry.md5)
            diff.emplace(key, AssetDiffEntry{theirs->second, AssetChange::CHANGED});
    }
    for (const auto& [key, entry] : other->_assets)
    {
        if (_assets.find(key) == _assets.end())
            diff.emplace(key, AssetDiffEntry{entry, AssetChange::NEW});
    }
    return diff;
}

void Manifest::collectUnfinishedUnits(Downloader::DownloadUnits& units) const
{
    for (const auto& [key, entry] : _assets)
    {
        // A state number outside the enumeration, such as 7, is not DONE, so the asset is
        // collected, without resuming.
        if (entry.downloadState == AssetDownloadState::DONE || units.count(key) != 0)
            continue;
        if (!RelativeStoragePath::isSafe(entry.path))
        {
            kite::log("Manifest: asset \"%s\" is skipped: its path may not leave the folder",
                      key.c_str());
            continue;
        }
        Downloader::DownloadUnit unit;
        unit.sourceUrl = _packageUrl + entry.path;
        unit.storagePath = _manifestRoot + entry.path;
        unit.id = key;
        unit.resume = entry.downloadState == AssetDownloadState::IN_PROGRESS;
        unit.digest = entry.md5;
        units.emplace(key, std::move(unit));
    }
}

std::string Manifest::searchPathOf(const std::string& entry) const
{
    // "b/" names the folder b; an empty entry names the root folder itself.
    const std::string folder =
        !entry.empty() && entry.back() == '/' ? entry.substr(0, entry.size() - 1) : entry;
    // The check sees the folder without its final slash, while the join below uses the entry
    // itself. Callers take an empty result as a sign to skip the entry.
    if (!entry.empty() && !RelativeStoragePath::isSafe(folder))
        return "";
    return _manifestRoot + withTrailingSlash(entry);
}

std::vector<std::string> Manifest::getSearchPaths() const
{
    std::vector<std::string> paths = {_manifestRoot};
    // With root "/d/" and the entries "a" and "b", the result is "/d/", "/d/b/", "/d/a/".
    for (auto entry = _searchPaths.rbegin(); entry != _searchPaths.rend(); ++entry)
    {
        const std::string path = searchPathOf(*entry);
        if (!path.empty())
            paths.push_back(path);
    }
    return paths;
}

void Manifest::putSearchPathsFirst() const
{
    // The order they take in front: the entries in their order, then the root folder. Each is
    // compared in the form the file utilities keep (a relative path under the resource root).
    std::vector<std::string> front;
    for (const std::string& entry : _searchPaths)
    {
        const std::string path = searchPathOf(entry);
        if (!path.empty())
            front.push_back(path);
    }
    front.push_back(_manifestRoot);
    const std::string resourceRoot = _fileUtils->getDefaultResourceRootPath();
    // A relative path gets the resource root in front: "res/" under "/app/" becomes "/app/res/".
    // Without this the comparisons below would miss copies already in the list.
    for (std::string& path : front)
        path = withTrailingSlash(_fileUtils->isAbsolutePath(path) ? path : resourceRoot + path);

    std::vector<std::string> paths;
    // The first occurrence wins, so a repeated entry keeps its earliest place.
    for (const std::string& path : front)
    {
        if (std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(path);
    }
    // The existing paths follow in their own order, minus those already placed in front; this is
    // what keeps repeated calls from growing the list.
    for (const std::string& path : _fileUtils->getSearchPaths())
    {
        if (std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(path);
    }
    _fileUtils->setSearchPaths(paths);
}

void Manifest::setAssetDownloadState(const std::string& key, AssetDownloadState state)
{
    const auto asset = _assets.find(key);
    if (asset == _assets.end())
        return;
    // The table is updated even when the asset has no object in the document; such a state lasts
    // in memory but is not saved.
    asset->second.downloadState = state;
    const auto object = _assetObjects.find(key);
    if (object == _assetObjects.end() || object->second == nullptr)
        return;
    rapidjson::Value& value = *object->second;
    const int number = static_cast<int>(state);
    const auto existing = value.FindMember("downloadState");
    // A member of another type is replaced too: a second one added beside it would be read back
    // as the first.
    if (existing != value.MemberEnd())
        existing->value.SetInt(number);
    else
        value.AddMember("downloadState", rapidjson::Value(number), _document.GetAllocator());
}

bool Manifest::saveToFile(const std::string& path) const
{
    if (!_document.IsObject())
    {
        kite::log("Manifest: nothing read, so nothing is saved to \"%s\"", path.c_str());
        return false;
    }
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 4);
    // Writes the whole document, so keys that this class does not read are saved too.
    _document.Accept(writer);
    std::string text(buffer.GetString(), buffer.GetSize());
    text += '\n';
    // Read back through the file utilities, as an asset.
    return FileUtils::writeFileAtomically(path, text.data(), text.size(), FileReader::kAssetLimit,
                                          "Manifest");
}

} // namespace kite::extension
