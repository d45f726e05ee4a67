#include "kite/extra/HelperFunc.h"

#include "kite/platform/FileUtils.h"

#include <cstdlib>
#include <new>

namespace kite {
namespace extra {

HelperFunc::FileDataCache& HelperFunc::getFileDataCache()
{
    static FileDataCache* cache = new FileDataCache();
    return *cache;
}

Data* HelperFunc::getCachedFileData(FileDataCache& cache, const std::string& path)
{
    const auto found = cache.find(path);
    if (found != cache.end())
        return found->second;
    if (path.empty())
        return nullptr;

    Data* data = new (std::nothrow) Data();
    if (!data)
        return nullptr;
    if (FileUtils* files = FileUtils::getInstance())
    {
        ssize_t size = 0;
        unsigned char* bytes = files->getFileData(path, "rb", &size);
        if (bytes && size > 0)
            data->fastSet(bytes, size);
        else
            std::free(bytes);
    }
    cache.emplace(path, data);
    return data;
}

} // namespace extra
} // namespace kite
