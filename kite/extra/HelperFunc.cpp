#include "kite/extra/HelperFunc.h"

#include "kite/platform/FileUtils.h"

#include <new>

namespace kite {
namespace extra {

namespace {

// What a read of the cached entry's file would find now. The cache keeps bytes, not what the
// first read found, so a file it holds none for is looked at again, as FileUtils reads assets.
FileReader::Kind lookAgain(const Data* cached, const std::string& path)
{
    FileUtils* files = FileUtils::getInstance();
    if ((cached && !cached->isNull()) || !files)
        return FileReader::Kind::Regular;
    return FileReader::probe(files->fullPathForFilename(path), FileReader::kAssetLimit,
                             "FileUtils");
}

} // namespace

HelperFunc::FileDataCache& HelperFunc::getFileDataCache()
{
    static FileDataCache* cache = new FileDataCache();
    return *cache;
}

Data* HelperFunc::getCachedFileData(FileDataCache& cache, const std::string& path,
                                    FileReader::Kind* kind)
{
    const auto found = cache.find(path);
    if (found != cache.end())
    {
        if (kind)
            *kind = lookAgain(found->second, path);
        return found->second;
    }
    if (path.empty())
        return nullptr;

    Data* data = new (std::nothrow) Data();
    if (!data)
        return nullptr;
    if (FileUtils* files = FileUtils::getInstance())
        *data = files->readDataFromFile(path, kind);
    cache.emplace(path, data);
    return data;
}

} // namespace extra
} // namespace kite
