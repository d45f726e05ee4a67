// Particle scripts: compiling a large script file from its text (read, lexed, parsed, converted),
// and asking again for a file already compiled, which the compiler's cache answers.
#include "kite/particle3d/pu/PUScriptCompiler.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// About 10,000 statements in nested objects: techniques holding emitters with properties and
// dynamic-attribute blocks, with comments, as effect scripts are written.
std::string largeScript()
{
    std::string text = "// generated\nsystem big\n{\n";
    int statements = 1;
    for (int technique = 0; statements < 10000; ++technique)
    {
        text += "    technique t" + std::to_string(technique)
                + "\n    {\n        material flame_material\n";
        statements += 2;
        for (int emitter = 0; emitter < 10 && statements < 10000; ++emitter)
        {
            text += "        emitter Box e" + std::to_string(emitter)
                    + " : \"base\"\n        {\n"
                      "            emission_rate dyn_curved_linear // per second\n            {\n"
                      "                control_point 0 10\n                control_point 5 100\n"
                      "            }\n"
                      "            time_to_live 5\n            velocity 1.5 2.5 3.5\n"
                      "            /* where particles start */\n            position 0 -0.5 0\n"
                      "            colour \"0.1 0.2 0.3 1\"\n        }\n";
            statements += 8;
        }
        text += "    }\n";
    }
    return text + "}\n";
}

const std::string& scriptPath()
{
    static const std::string path = [] {
        const std::string file =
            "/tmp/kite-particle-script-bench-" + std::to_string(getpid()) + ".pu";
        std::ofstream(file, std::ios::binary) << largeScript();
        return file;
    }();
    return path;
}

void BM_ParticleScriptCompile(benchmark::State& state)
{
    const std::string& path = scriptPath();
    for (auto _ : state)
    {
        auto* compiler = new kite::PUScriptCompiler;
        bool isFirstCompile = false;
        benchmark::DoNotOptimize(compiler->compile(path, isFirstCompile));
        // Freeing the tree is not part of compiling it.
        state.PauseTiming();
        delete compiler;
        state.ResumeTiming();
    }
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    state.counters["bytes"] = static_cast<double>(file.tellg());
}
BENCHMARK(BM_ParticleScriptCompile)->Unit(benchmark::kMillisecond);

void BM_ParticleScriptCachedCompile(benchmark::State& state)
{
    kite::PUScriptCompiler compiler;
    bool isFirstCompile = false;
    compiler.compile(scriptPath(), isFirstCompile);
    for (auto _ : state)
        benchmark::DoNotOptimize(compiler.compile(scriptPath(), isFirstCompile));
}
BENCHMARK(BM_ParticleScriptCachedCompile)->Unit(benchmark::kNanosecond);

} // namespace
