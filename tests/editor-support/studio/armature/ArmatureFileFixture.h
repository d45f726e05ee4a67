#pragma once

#include "kite/editor-support/studio/armature/ArmatureDataManager.h"
#include "kite/editor-support/studio/armature/ArmatureFileLoader.h"
#include "kite/editor-support/studio/armature/DataReaderHelper.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "tests/support/ArmatureFileWriter.h"
#include "tests/support/TemporaryPath.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include <string>

namespace studio::test {

// Armature files written into the test's temporary folder and loaded through the manager, with a
// fresh manager and loader around each test.
class ArmatureFileFixture
{
protected:
    static void resetLoading()
    {
        ArmatureDataManager::destroyInstance();
        ArmatureFileLoader::install(nullptr);
        kite::PoolManager::getInstance()->getCurrentPool()->clear();
    }

    // The path of name in a folder of its own, so a file's base path holds only what it wrote.
    static std::string filePath(const std::string& name)
    {
        const std::string folder = kite::test::temporaryPath("armature-files");
        mkdir(folder.c_str(), 0755);
        const size_t slash = name.find_last_of('/');
        if (slash != std::string::npos)
        {
            std::string sub = folder;
            size_t start = 0;
            while (start <= slash)
            {
                const size_t next = name.find('/', start);
                sub += "/" + name.substr(start, next - start);
                mkdir(sub.c_str(), 0755);
                start = next + 1;
            }
        }
        return folder + "/" + name;
    }

    static std::string writeFile(const std::string& name, const std::string& content)
    {
        const std::string path = filePath(name);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
        return path;
    }

    // Writes the content under name and loads it at once; the full path.
    static std::string load(const std::string& name, const std::string& content)
    {
        const std::string path = writeFile(name, content);
        manager()->addArmatureFileInfo(path);
        return path;
    }

    static ArmatureDataManager* manager() { return ArmatureDataManager::getInstance(); }

    static size_t registeredCount()
    {
        return manager()->getArmatureDatas().size() + manager()->getAnimationDatas().size()
               + manager()->getTextureDatas().size();
    }
};

} // namespace studio::test
