// Cost of loading one armature figure of 20 bones, 10 movements and 20 key frames per movement
// bone (4 000 frames) from memory in each file form, beside the bare parse of the same bytes; and
// what an asynchronous load costs the main thread: the frame that asks (reading the file and
// queueing it) and the frame that finishes it (handing the decoded objects to the manager).

#include "kite/editor-support/studio/CsbLoader.h"
#include "kite/editor-support/studio/armature/ArmatureDataManager.h"
#include "kite/editor-support/studio/armature/DataReaderHelper.h"
#include "kite/frame/Director.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/runtime/RapidJsonHeaders.h"
#include "kite/events/Scheduler.h"
#include "tests/support/ArmatureFileWriter.h"

#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using kite::test::ArmatureFigure;
using kite::test::ArmatureFileWriter;
using studio::DataReaderHelper;

ArmatureFigure bigFigure()
{
    ArmatureFigure figure;
    for (int bone = 0; bone < 20; ++bone)
        figure.bones.push_back({"bone" + std::to_string(bone), "", bone, {{"part.png"}}});
    for (int movement = 0; movement < 10; ++movement)
    {
        ArmatureFigure::Movement moves;
        moves.name = "move" + std::to_string(movement);
        for (const ArmatureFigure::Bone& bone : figure.bones)
        {
            ArmatureFigure::MovementBone track{bone.name};
            for (int frame = 0; frame < 20; ++frame)
            {
                ArmatureFigure::Frame key;
                key.duration = 2;
                key.x = float(frame);
                key.skewX = float(frame * 10);
                track.frames.push_back(key);
            }
            moves.bones.push_back(track);
        }
        figure.movements.push_back(moves);
    }
    return figure;
}

enum Form
{
    XML,
    JSON,
    BINARY,
};

const std::string& fileOf(Form form)
{
    static const std::string files[] = {
        ArmatureFileWriter::xml(bigFigure()),
        ArmatureFileWriter::json(bigFigure()),
        ArmatureFileWriter::binary(bigFigure()),
    };
    return files[form];
}

void decode(Form form, DataReaderHelper::DecodeContext* context)
{
    const std::string& file = fileOf(form);
    if (form == XML)
        DataReaderHelper::addDataFromXml(file, context);
    else if (form == JSON)
        DataReaderHelper::addDataFromJson(file, context);
    else
        DataReaderHelper::addDataFromBinary(file.data(), file.size(), context);
}

// A synchronous load from memory: decode, then hand the objects to the manager.
void BM_ArmatureFileLoad(benchmark::State& state)
{
    const Form form = Form(state.range(0));
    for (auto _ : state)
    {
        DataReaderHelper::DecodeContext context;
        context.filename = "bench/hero";
        decode(form, &context);
        DataReaderHelper::handOn(&context);
    }
    studio::ArmatureDataManager::destroyInstance();
}
BENCHMARK(BM_ArmatureFileLoad)->Arg(XML)->Arg(JSON)->Arg(BINARY)->Unit(benchmark::kMillisecond);

void BM_ArmatureFileBareParse(benchmark::State& state)
{
    const Form form = Form(state.range(0));
    const std::string& file = fileOf(form);
    for (auto _ : state)
    {
        if (form == XML)
        {
            tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
            benchmark::DoNotOptimize(document.Parse(file.data(), file.size()));
        }
        else if (form == JSON)
        {
            rapidjson::Document document;
            document.Parse<rapidjson::kParseIterativeFlag>(file.data(), file.size());
            benchmark::DoNotOptimize(document.IsObject());
        }
        else
        {
            studio::CsbLoader loader;
            benchmark::DoNotOptimize(loader.readBinaryBuffer(file.data(), file.size()));
        }
    }
}
BENCHMARK(BM_ArmatureFileBareParse)
    ->Arg(XML)
    ->Arg(JSON)
    ->Arg(BINARY)
    ->Unit(benchmark::kMillisecond);

// The main thread's share of an asynchronous load: the asking call (the file is read on the
// calling thread) and the finishing frame, timed apart; the decode between runs on the loading
// thread and is not timed.
void BM_ArmatureFileAsyncMainThread(benchmark::State& state)
{
    const Form form = Form(state.range(0));
    const char* extensions[] = {".xml", ".json", ".csb"};
    const std::string path =
        "/tmp/kite-armature-bench-" + std::to_string(getpid()) + extensions[form];
    if (std::FILE* file = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(fileOf(form).data(), 1, fileOf(form).size(), file);
        std::fclose(file);
    }
    kite::Scheduler* scheduler = kite::Director::getInstance()->getScheduler();
    double asking = 0;
    double finishing = 0;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        studio::ArmatureDataManager::getInstance()->addArmatureFileInfoAsync(path, nullptr,
                                                                             nullptr);
        asking += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        // Wait for the decode, then time the finishing frame alone.
        while (!DataReaderHelper::getLoadedConfigFiles().empty()
               && studio::ArmatureDataManager::getInstance()->getArmatureDatas().empty())
        {
            start = std::chrono::steady_clock::now();
            scheduler->update(1.0f / 60);
            const double frame =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!studio::ArmatureDataManager::getInstance()->getArmatureDatas().empty())
                finishing += frame;
            else
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        studio::ArmatureDataManager::destroyInstance();
        kite::PoolManager::getInstance()->getCurrentPool()->clear();
        state.ResumeTiming();
    }
    state.counters["asking_ms"] = benchmark::Counter(asking * 1e3 / state.iterations());
    state.counters["finishing_ms"] = benchmark::Counter(finishing * 1e3 / state.iterations());
    std::remove(path.c_str());
}
BENCHMARK(BM_ArmatureFileAsyncMainThread)
    ->Arg(XML)
    ->Arg(JSON)
    ->Arg(BINARY)
    ->Unit(benchmark::kMillisecond);

} // namespace
