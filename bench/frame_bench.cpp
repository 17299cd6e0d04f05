// One interface frame: 500 sprites, 50 texts and 5 skinned meshes (5 graphics of ~40
// textured quads each), headless, at 720 × 1280 and 1080 × 1920. Reported separately for
// the CPU work (the UI pass building the draw list) and the whole frame (UI pass + SDL
// submit + the wait until the driver has drawn it: Mesa rasterises on its own threads, so
// a frame that stops at the flush leaves out most of its cost).
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_text.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_renderer.h"

namespace {

// Stands in for a skeleton graphic: ~40 textured quads bent around the object.
class MeshQuads : public zv::Graphic {
  public:
    // FrameScene gives the same atlas to each part, so all 25 parts hold shared ownership of one
    // texture.
    std::shared_ptr<zv::Texture> texture;
    // Emits 40 separate quads, 160 vertices and 240 indices per call, with positions already in
    // canvas space.
    void Populate(zv::DrawList& out, const zv::GraphicContext& ctx) override {
        zv::Color c = vertexColor(ctx);
        for (int i = 0; i < 40; ++i) {
            // Forty steps of 0.157 radians come to 6.28, about one full turn, so the quads ring an
            // ellipse with radii 60 and 120.
            float a = static_cast<float>(i) * 0.157f;
            zv::Vec2 o{std::cos(a) * 60, std::sin(a) * 120};
            // The rightmost transform applies first: a quad turns about its own centre, moves out
            // to its place on the ellipse, and then follows the object onto the canvas. Reversing
            // the last two factors would swing the offset around as well.
            zv::Affine2 m =
                ctx.localToCanvas * zv::Affine2::translate(o) * zv::Affine2::rotateDegrees(a * 30);
            zv::Vertex v[4] = {{m.apply({-20, -30}), c, {0, 1}},
                               {m.apply({-20, 30}), c, {0, 0}},
                               {m.apply({20, 30}), c, {1, 0}},
                               {m.apply({20, -30}), c, {1, 1}}};
            // The two triangles share the diagonal from corner 0 to corner 2, so four vertices are
            // enough for six indices.
            static const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
            out.AddTriangles(texture, v, 4, idx, 6);
        }
    }
};

// Builds a square RGBA image in memory, so the benchmark needs no asset on disk. Red grows with x,
// green with y, and blue stays constant.
std::shared_ptr<zv::Texture> generatedTexture(int size) {
    auto t = std::make_shared<zv::Texture>();
    t->width = t->height = size;
    // Widening before the multiplication keeps the byte count in size_t; a size of 512 gives
    // 1,048,576 bytes.
    t->pixels.resize(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint8_t* p = &t->pixels[(static_cast<size_t>(y) * size + x) * 4];
            // Integer division keeps the ramp just below full: at size 512, x = 511 gives 254.
            p[0] = static_cast<uint8_t>(x * 255 / size);
            p[1] = static_cast<uint8_t>(y * 255 / size);
            p[2] = 200;
            // Alpha alternates in 16-pixel checks between opaque and translucent, so a sprite cut
            // from this texture contains both kinds of texel.
            p[3] = ((x / 16 + y / 16) % 2) ? 255 : 160;
        }
    t->version = 1;
    return t;
}

// The clock is declared before the engine because the engine is constructed from it; members are
// built in declaration order and destroyed in reverse.
struct FrameScene {
    zv::ManualClock clock;
    zv::Engine engine{clock, 1};
    zv::UiRenderer ui;
    zv::DrawList list;

    FrameScene(int width, int height, zv::ITextRasterizer* text) {
        zv::Scene& s = engine.scene();
        // Matching width: the canvas is 1080 wide whatever the output.
        float scale = static_cast<float>(width) / 1080;
        // At 720 × 1280 the scale is 2/3 and the canvas height 1280 / (2/3) = 1920, so both
        // benchmarked sizes lay out the same 1080 × 1920 canvas and differ only in pixels per
        // unit.
        s.SetCanvasSize({1080, static_cast<float>(height) / scale});
        ui.pixelsPerUnit = scale;
        // The rasterizer stays owned by the caller and must outlive this scene.
        if (text) engine.SetService<zv::ITextRasterizer>(text);
        auto atlas = generatedTexture(512);
        std::vector<std::shared_ptr<zv::Sprite>> sprites;
        for (int i = 0; i < 16; ++i) {
            auto sp = std::make_shared<zv::Sprite>();
            sp->texture = atlas;
            // Sixteen 128-pixel cells tile the 512-pixel atlas in four columns; sprite 5 starts at
            // (128, 128).
            sp->region = {static_cast<float>(i % 4) * 128, static_cast<float>(i / 4) * 128, 128, 128};
            sprites.push_back(sp);
        }
        // Ten panels of fifty sprites, as screens nest them.
        for (int p = 0; p < 10; ++p) {
            zv::SceneObject* panel = s.CreateObject("panel" + std::to_string(p));
            panel->rect().Stretch();
            for (int i = 0; i < 50; ++i) {
                zv::SceneObject* o = s.CreateObject("sprite", panel);
                // k numbers the sprites across all panels, from 0 to 499, so the grid continues
                // from one panel to the next. Sprite 499 falls in column 19, row 24, at (1026,
                // 1680).
                int k = p * 50 + i;
                o->rect().Place(zv::AnchorPreset::LowerLeft,
                                {static_cast<float>(k % 20) * 54, static_cast<float>(k / 20) * 70}, {96, 96});
                o->rect().localRotation = static_cast<float>(k % 7) * 5;
                auto* img = o->AddComponent<zv::Image>(sprites[k % sprites.size()]);
                // One sprite in ten, 50 in total, takes the radial fill path instead of the
                // default image type.
                if (k % 10 == 0) {
                    img->type = zv::Image::Type::Filled;
                    img->fillMethod = zv::Image::FillMethod::Radial360;
                    img->fillAmount = 0.7f;
                }
            }
        }
        for (int i = 0; i < 50; ++i) {
            zv::SceneObject* o = s.CreateObject("text");
            o->rect().Place(zv::AnchorPreset::LowerLeft,
                            {static_cast<float>(i % 5) * 210, static_cast<float>(i / 5) * 170}, {200, 60});
            // The numbers run from 0 to 61250, so no two texts share a string.
            o->AddComponent<zv::Text>("Views " + std::to_string(i * 1250), 40)->color =
                zv::Color::rgb(0x6a3d9a);
        }
        for (int i = 0; i < 5; ++i) {
            zv::SceneObject* o = s.CreateObject("character");
            o->rect().Place(zv::AnchorPreset::LowerLeft, {150 + static_cast<float>(i) * 190, 900},
                            {300, 600});
            // Five parts in each of five characters make 25 graphics and 1,000 mesh quads. The
            // parts stretch over the same parent rectangle and so overlap.
            for (int part = 0; part < 5; ++part) {
                zv::SceneObject* po = s.CreateObject("part", o);
                po->rect().Stretch();
                po->AddComponent<MeshQuads>()->texture = atlas;
            }
        }
        // The engine steps once here and not in the timed loops, which therefore rebuild an
        // unchanging scene.
        engine.Step(1.0 / 60);
    }
};

void BM_UiPass(benchmark::State& state) {
    zv::Log::SetEchoToStderr(false);
    // Declared before the scene so that it is destroyed after it, since the scene's engine is
    // given a pointer to it.
    zv::SdlTextRasterizer text;
    FrameScene f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), &text);
    f.ui.Build(f.engine.scene(), f.list);  // texts rasterise once, then stay cached
    for (auto _ : state) {
        f.list.Clear();
        f.ui.Build(f.engine.scene(), f.list);
        benchmark::DoNotOptimize(f.list.vertices.data());
    }
    // These counters describe the list left by the last iteration.
    state.counters["graphics"] = f.ui.graphicsDrawn();
    state.counters["vertices"] = static_cast<double>(f.list.vertices.size());
    state.counters["batches"] = static_cast<double>(f.list.commands.size());
}

void BM_WholeFrame(benchmark::State& state) {
    zv::Log::SetEchoToStderr(false);
    zv::PlatformConfig cfg;
    cfg.headless = true;
    cfg.width = static_cast<int>(state.range(0));
    cfg.height = static_cast<int>(state.range(1));
    cfg.forceSoftware = state.range(2) != 0;
    auto platform = zv::SdlPlatform::Create(cfg);
    // Without a renderer the run is reported as skipped, and returning here keeps the code below
    // from using a null platform.
    if (!platform) {
        state.SkipWithError("no headless renderer");
        return;
    }
    {
        // The scene refers to the platform's text rasterizer, so this block ends the scene's life
        // before the platform's.
        FrameScene f(cfg.width, cfg.height, &platform->text());
        zv::IRenderer& r = platform->renderer();
        for (auto _ : state) {
            f.list.Clear();
            f.ui.Build(f.engine.scene(), f.list);
            r.Clear(zv::Color::rgb(0xFDE2EC));
            r.Submit(f.list, f.engine.scene().canvasSize());
            r.Finish();
        }
        state.SetLabel(r.name());
    }
}

}  // namespace

BENCHMARK(BM_UiPass)->Args({720, 1280})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);
// Two output sizes, each with the software flag off and then on.
BENCHMARK(BM_WholeFrame)
    ->Args({720, 1280, 0})
    ->Args({1080, 1920, 0})
    ->Args({720, 1280, 1})
    ->Args({1080, 1920, 1})
    ->ArgNames({"w", "h", "software"})
    ->Unit(benchmark::kMicrosecond);
