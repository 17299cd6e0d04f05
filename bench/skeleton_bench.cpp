// One character's frame: advance the animation, pose the bones, draw every slot.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/resources/resources.h"
#include "platform/skeleton/skeleton_graphic.h"

namespace {

using namespace zv;

// 20 bones in a chain-and-branch hierarchy, 30 slots, every bone keyed by "idle".
std::string CharacterJson() {
    // The root has no parent and no leading comma, so each later bone can add its own separator.
    std::string bones = R"({"name": "b0"})";
    std::string keys;
    for (int i = 1; i < 20; ++i) {
        std::string name = "b" + std::to_string(i);
        // Halving builds a binary tree: b1 and b2 hang from b0, and b19 from b9.
        std::string parent = "b" + std::to_string((i - 1) / 2);
        bones +=
            R"(, {"name": ")" + name + R"(", "parent": ")" + parent + R"(", "x": 5, "y": 20, "rotation": 3})";
        // Keys start at b1, since the root gets no timeline, so the first separator comes before
        // b2.
        if (i > 1) keys += ", ";
        keys += "\"" + name +
                R"(": {"rotate": [{"time": 0, "angle": 0, "curve": "InOutSine"}, {"time": 0.6, "angle": 8},
                   {"time": 1.2, "angle": 0}], "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1.2, "x": 3, "y": 2}],
                   "scale": [{"time": 0, "x": 1, "y": 1, "curve": "OutBack"}, {"time": 1.2, "x": 1.1, "y": 1.1}]})";
    }
    std::string slots, attachments;
    for (int i = 0; i < 30; ++i) {
        std::string name = "s" + std::to_string(i);
        if (i) {
            slots += ", ";
            attachments += ", ";
        }
        // Thirty slots wrap over twenty bones: b0 to b9 carry two each, the others one.
        slots +=
            R"({"name": ")" + name + R"(", "bone": "b)" + std::to_string(i % 20) + R"(", "attachment": "a"})";
        attachments +=
            "\"" + name + R"(": {"a": {"sprite": "bench/part", "width": 40, "height": 30, "rotation": 10}})";
    }
    return R"({"bones": [)" + bones + R"(], "slots": [)" + slots +
           R"(], "skins": [{"name": "default", "attachments": {)" + attachments +
           R"(}}], "animations": {"idle": {"bones": {)" + keys +
           R"(}, "events": [{"time": 0.5, "name": "beat"}]}}})";
}

void BM_SkeletonFrame(benchmark::State& st) {
    Resources sprites;
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture>();
    // Only the dimensions are set and no pixels are filled, because this benchmark builds vertices
    // without submitting them to a renderer.
    sprite->texture->width = sprite->texture->height = 1024;
    sprite->region = {0, 0, 40, 30};
    // The name must match the "sprite" value in the JSON, and the sprite is added before Load
    // receives the resources.
    sprites.Add<Sprite>("bench/part", sprite);
    std::string error;
    auto data = SkeletonData::Load(CharacterJson(), &sprites, &error);
    if (!data) {
        st.SkipWithError(error.c_str());
        return;
    }
    SkeletonGraphic graphic(data);
    int beats = 0;
    // Counting the beats gives the "beat" event a listener, so its delivery is part of the
    // measured frame.
    graphic.state().listener.event = [&](TrackEntry&, const Event&) { ++beats; };
    // Looping keeps the animation running however many iterations are timed; one 1.2-second cycle
    // takes 72 steps.
    graphic.state().SetAnimation(0, "idle", true);
    DrawList list;
    GraphicContext ctx;
    ctx.localToCanvas = Affine2::translate({540, 300});
    for (auto _ : st) {
        list.Clear();
        // The animation advances before drawing, so the vertices show the pose of the current
        // step.
        graphic.Advance(1.f / 60);
        graphic.Populate(list, ctx);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    // Each quad contributes four vertices.
    st.counters["quads"] = static_cast<double>(list.vertices.size() / 4);
    benchmark::DoNotOptimize(beats);
}
BENCHMARK(BM_SkeletonFrame);

}  // namespace
