#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstring>
#include <map>
#include <string>

namespace kite::test {

// The fenced blocks of a page whose opening line names a file ("```json file=res/hud.json"), by
// that name: the examples a page promises will load or run as they stand.
inline std::map<std::string, std::string> namedExamplesOf(const std::string& pagePath)
{
    std::ifstream page(pagePath);
    std::map<std::string, std::string> examples;
    std::string line;
    std::string current;
    bool inBlock = false;
    while (std::getline(page, line))
    {
        if (line.rfind("```", 0) != 0)
        {
            if (inBlock && !current.empty())
                examples[current] += line + "\n";
            continue;
        }
        inBlock = !inBlock;
        current.clear();
        const size_t named = line.find(" file=");
        if (inBlock && named != std::string::npos)
        {
            current = line.substr(named + std::strlen(" file="));
            EXPECT_EQ(examples.count(current), 0u) << current << " is given twice";
            examples[current];
        }
    }
    return examples;
}

// Writes each example under `root`, folders and all.
inline void writeExamples(const std::map<std::string, std::string>& examples,
                          const std::string& root)
{
    for (const auto& [name, text] : examples)
    {
        const std::filesystem::path path = std::filesystem::path(root) / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
}

} // namespace kite::test
