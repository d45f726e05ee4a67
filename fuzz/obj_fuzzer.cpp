// Reads an OBJ model with its material library: the input up to its first zero byte is the OBJ
// text, the rest the MTL text of the library "fuzz.mtl" that the OBJ text may name.
#include "kite/3d/Bundle3D.h"

#include "fuzz/FuzzScratchFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kite::fuzz::FuzzScratchFile objFile(".obj");
    // The library lives in a folder of this process's own, under the name the seeds use.
    static const std::string libraryFolder = [] {
        const char* directory = std::getenv("TMPDIR");
        const std::string folder = std::string(directory && *directory ? directory : "/tmp")
                                   + "/kite-fuzz-" + std::to_string(getpid()) + "-mtl/";
        mkdir(folder.c_str(), 0755);
        return folder;
    }();
    const uint8_t* split = std::find(data, data + size, 0);
    const uint8_t* library = split == data + size ? split : split + 1;
    if (std::FILE* file = std::fopen((libraryFolder + "fuzz.mtl").c_str(), "wb"))
    {
        std::fwrite(library, 1, static_cast<size_t>(data + size - library), file);
        std::fclose(file);
    }
    const std::string& objPath = objFile.write(data, static_cast<size_t>(split - data));
    kite::MeshDatas meshes;
    kite::MaterialDatas materials;
    kite::NodeDatas nodes;
    kite::Bundle3D::loadObj(meshes, materials, nodes, objPath, libraryFolder.c_str());
    return 0;
}
