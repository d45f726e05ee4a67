// Movies: the worker's decoding cost per picture, and the main thread's cost of a frame that takes
// a new 640 x 360 picture, uploads it and draws it on Mesa.
#include "bench/DirectorView.h"
#include "kite/platform/linux/KTDirectorCaller.h"
#include "kite/platform/linux/MovieStream.h"
#include "kite/scene/Scene.h"
#include "kite/ui/VideoPlayer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace kite::bench {
namespace {

const std::string kClip = KITE_BENCH_VIDEO;

class PictureCounter : public MovieStreamOutput
{
public:
    void picture(MoviePicture&&) override { ++pictures; }
    void sound(double, const std::int16_t*, std::size_t) override {}
    int pictures = 0;
};

// Decoding and converting the whole clip, as the worker does; reported per picture.
void BM_MovieDecodePerPicture(benchmark::State& state)
{
    int64_t pictures = 0;
    for (auto _ : state)
    {
        auto stream = MovieStream::openFile(kClip, 4096);
        if (!stream)
        {
            state.SkipWithError("the clip does not open");
            return;
        }
        PictureCounter counter;
        while (stream->decodeNext(counter) == MovieStream::Step::More)
        {
        }
        pictures += counter.pictures;
    }
    // Seconds per picture: at 30 pictures/s the worker keeps up below 33 ms.
    state.counters["per_picture"] = benchmark::Counter(
        double(pictures), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MovieDecodePerPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame at 30 frames/s with the clip over the window: each takes a new picture.
void BM_VideoPlayerFrameMesa(benchmark::State& state)
{
    if (!useDirectorView(Backend::Mesa))
    {
        state.SkipWithError("no GL view");
        return;
    }
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    auto* player = experimental::ui::VideoPlayer::create();
    player->setFullScreenEnabled(true);
    player->setContentSize(Size(960, 640));
    player->setPosition(480, 320);
    player->setFileName(kClip);
    player->addEventListener([](Ref* sender, experimental::ui::VideoPlayer::EventType event) {
        if (event == experimental::ui::VideoPlayer::EventType::COMPLETED)
            static_cast<experimental::ui::VideoPlayer*>(sender)->play();
    });
    scene->addChild(player);
    director->runWithScene(scene);
    player->play();
    KTDirectorCaller::sharedDirectorCaller()->stepFrames(2, 1.0 / 30);
    for (auto _ : state)
        KTDirectorCaller::sharedDirectorCaller()->stepFrames(1, 1.0 / 30);
    player->stop();
    director->popToRootScene();
    KTDirectorCaller::sharedDirectorCaller()->stepFrames(1, 1.0 / 30);
}
BENCHMARK(BM_VideoPlayerFrameMesa)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kite::bench
