#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <sys/wait.h>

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

// Plays the game folder `root`/`folder` headless with --strict for `frames` frames, its saves
// under `root`/data; its exit status, and its log in *log.
inline int playExample(const std::string& root, const std::string& folder, int frames,
                       std::string* log)
{
    const std::string logPath = root + "/" + folder + ".log";
    const std::string command = "cd '" + root + "' && XDG_DATA_HOME='" + root
                                + "/data' '" KITE_PLAYER "' --headless --strict --frames "
                                + std::to_string(frames) + " '" + folder + "' > '" + logPath
                                + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(logPath);
    *log = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace kite::test
