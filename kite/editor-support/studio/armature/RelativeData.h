#pragma once

#include <string>
#include <vector>

namespace studio {

// What one armature file brought in, by name. Lists keep repeats and the order of arrival.
struct RelativeData
{
    std::vector<std::string> plistFiles;
    std::vector<std::string> armatures;
    std::vector<std::string> animations;
    std::vector<std::string> textures;
};

} // namespace studio
