#pragma once

#include "tests/support/LocalServerProcess.h"

#include <cstdio>
#include <string>

namespace kite::bench {

// The tests' local server, started once for the benchmark run.
inline test::LocalServerProcess& localServer()
{
    static test::LocalServerProcess* started = [] {
        auto* process = new test::LocalServerProcess();
        std::string error;
        if (!process->start({}, "/dev/null", &error))
            std::fprintf(stderr, "the local server did not start: %s\n", error.c_str());
        return process;
    }();
    return *started;
}

} // namespace kite::bench
