#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <sys/wait.h>

namespace kite::test {

// What one of the source checks in tools/ said about a tree, and its exit status.
struct SourceCheckRun
{
    int status = -1;
    std::string output;

    bool said(const std::string& text) const { return output.find(text) != std::string::npos; }
};

// Runs tools/<tool> on the checkout at `root` (a folder of the test's own), its errors with its
// output.
inline SourceCheckRun runSourceCheck(const std::string& tool, const std::string& root)
{
    const std::string command = KITE_SOURCE_DIR "/tools/" + tool + " '" + root + "' 2>&1";
    SourceCheckRun run;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof(buffer), pipe.get()))
        run.output += buffer;
    const int status = pclose(pipe.release());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace kite::test
