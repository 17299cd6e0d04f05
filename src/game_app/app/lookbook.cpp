/*
 * Draws review sheets of the game's art and saves each as a PNG. The option handler sets the
 * window size and puts in a build hook, which creates a scene with a single Lookbook component.
 * Its routine then makes one page at a time, waits for frames, requests a screenshot and destroys
 * the page: first the icons, then every set alone, all sets together and the poses of the sheep.
 * At the end it asks the App to quit. Art that fails to load is logged, and the pages that need it
 * are left out.
 */
#include "app/lookbook.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/app.h"
#include "content/data_item.h"
#include "content/game_data.h"
#include "content/item_icons.h"
#include "core/outfit_skin.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/routine/routine.h"
#include "platform/skeleton/skeleton_data.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "widgets/ui_factory.h"

namespace zevora {

namespace {

using zv::AnchorPreset;

struct LookbookState {
    std::string dir;
};

// Returns null after logging the reason; the routine tests for that and skips the pages of that
// skeleton.
std::shared_ptr<zv::SkeletonData> loadSkeleton(const std::string& content, const std::string& file) {
    std::string error;
    auto data = zv::SkeletonData::Load(content + "/art/" + file, &zv::resources(), &error);
    if (!data) zv::Log::Error("LOOKBOOK: " + file + ": " + error);
    return data;
}

// A character in a look, standing with its feet at `feet` (canvas units), `scale` of full size.
zv::SkeletonGraphic* dressed(zv::SceneObject* parent, const std::shared_ptr<zv::SkeletonData>& data,
                             const DataCharacter& look, zv::Vec2 feet, float scale) {
    zv::SceneObject* o = ui::Node(parent, "character", AnchorPreset::LowerLeft, feet, {10, 10});
    auto* g = o->AddComponent<zv::SkeletonGraphic>(data);
    g->scale = scale;
    // The looping idle goes on track 0 before the look is put on.
    g->state().SetAnimation(0, "idle", true);
    DressSkeleton(*g, look);
    return g;
}

// The same set number in all six parts of the look.
DataCharacter wholeSet(int id) {
    return {id, id, id, id, id, id};
}

// Sheets place things by their centre.
template <class T>
T* centred(T* c) {
    c->rect().pivot = {0.5f, 0.5f};
    return c;
}

class Lookbook : public zv::Component {
  public:
    // Not owned. Both fields must be set before Start runs, because the routine reads them
    // straight away.
    App* app = nullptr;
    std::string dir;

  protected:
    void Start() override { StartRoutine(run(this)); }

  private:
    // A coroutine that is suspended at each NextFrame, so the component behind `self` has to stay
    // alive until the last sheet is done.
    static zv::Routine run(Lookbook* self) {
        App& app = *self->app;
        std::filesystem::create_directories(self->dir);
        auto catalogue = zv::resources().Load<DataItem>("DataItem");
        auto character = loadSkeleton(app.contentDir(), "character.skel.json");
        auto sheep = loadSkeleton(app.contentDir(), "sheep.skel.json");
        // Without the catalogue the count is 0 and the loops over the sets make no pass.
        int sets = catalogue ? catalogue->setCount() : 0;
        zv::SceneObject* root = &self->object();
        const zv::Vec2 canvas = zv::scene().canvasSize();

        // Each page is a fresh panel with an opaque-looking paper fill under the root; whoever
        // asks for it destroys it after its screenshot.
        auto page = [&](const std::string& name) {
            zv::SceneObject* p = ui::Panel(root, name);
            ui::Fill(p, "paper", zv::Color::rgb(0xF7F1FB));
            return p;
        };

        // Icons: seven sets a sheet, one row a set, one column a kind.
        const int perSheet = 7;
        // Sixteen sets make three sheets, starting at 1, 8 and 15; the last has two rows and is
        // saved as icons_15-16.png.
        for (int first = 1; first <= sets; first += perSheet) {
            zv::SceneObject* p = page("icons");
            float cellW = canvas.x / 6.0f, cellH = (canvas.y - 80) / perSheet;
            for (int row = 0; row < perSheet && first + row <= sets; ++row) {
                int id = first + row;
                float top = canvas.y - 60 - row * cellH;
                // Set numbers start at 1 and the catalogue's arrays at 0, hence the minus one here
                // and below.
                std::string title = std::to_string(id) + " " + (catalogue ? catalogue->names[id - 1] : "");
                centred(ui::Label(p, "set", title, 30, AnchorPreset::LowerLeft, {canvas.x / 2, top - 22},
                                  {canvas.x, 40}));
                for (int k = 0; k < 6; ++k) {
                    Kind kind = kAllKinds[k];
                    zv::Vec2 centre{cellW * (k + 0.5f), top - cellH * 0.5f};
                    auto* img =
                        centred(ui::Img(p, "icon", ItemIconName(kind, id), AnchorPreset::LowerLeft, centre));
                    zv::Vec2 size = img->rect().sizeDelta;
                    // Shrinks an icon to its cell but does not enlarge it, as the factor stops at
                    // 1. In a cell 180 by 263 an icon of 328 by 200 gets the smaller of 164/328
                    // and 173/200, so half size. The inner max avoids a division by zero for an
                    // icon without a size.
                    float fit = std::min(
                        {1.f, (cellW - 16) / std::max(1.f, size.x), (cellH - 90) / std::max(1.f, size.y)});
                    img->rect().localScale = {fit, fit, 1};
                    // Prints the icon's size before the scaling above, so the sheet shows the real
                    // measure of the art.
                    centred(ui::Label(p, "kind",
                                      KindName(kind) + " " + std::to_string(static_cast<int>(size.x)) + "x" +
                                          std::to_string(static_cast<int>(size.y)),
                                      20, AnchorPreset::LowerLeft, {centre.x, top - cellH + 22},
                                      {cellW, 30}));
                }
            }
            int last = std::min(sets, first + perSheet - 1);
            // One frame passes before the screenshot is requested and two after it, and only then
            // is the page destroyed, so it is still in the scene while the request is carried out.
            // The other pages keep the same order.
            co_await zv::NextFrame();
            app.RequestScreenshot(self->dir + "/" +
                                  ("icons_" + std::to_string(first) + "-" + std::to_string(last) + ".png"));
            co_await zv::NextFrame();
            co_await zv::NextFrame();
            zv::scene().Destroy(p);
        }

        if (character) {
            // One image per set, the character at full size.
            for (int id = 1; id <= sets; ++id) {
                zv::SceneObject* p = page("set");
                centred(ui::Label(p, "title",
                                  "Set " + std::to_string(id) + ": " + catalogue->names[id - 1] +
                                      (catalogue->dataAds[id - 1].beautySet ? "" : "  (not beauty)"),
                                  52, AnchorPreset::LowerLeft, {canvas.x / 2, canvas.y - 90},
                                  {canvas.x, 80}));
                dressed(p, character, wholeSet(id), {canvas.x / 2, 220}, 1.3f);
                co_await zv::NextFrame();
                app.RequestScreenshot(self->dir + "/" + ("set_" + std::to_string(id) + ".png"));
                co_await zv::NextFrame();
                co_await zv::NextFrame();
                zv::scene().Destroy(p);
            }
            // Every set on one sheet.
            zv::SceneObject* p = page("all");
            // Rounds the rows up: 16 sets in 7 columns need (16 + 6) / 7 = 3 rows.
            int cols = 7, rows = (sets + cols - 1) / cols;
            float cw = canvas.x / cols, ch = (canvas.y - 40) / rows;
            for (int i = 0; i < sets; ++i) {
                // Rows count from the top while y grows upwards. The feet stand 40 units above the
                // bottom of their cell, which leaves room for the number below them.
                zv::Vec2 feet{cw * (i % cols + 0.5f), canvas.y - 40 - ch * (i / cols + 1) + 40};
                // The scale follows the row height, so fewer rows give larger figures; rows 627
                // units high give about 0.49.
                dressed(p, character, wholeSet(i + 1), feet, (ch - 60) / 1150.f);
                centred(ui::Label(p, "id", std::to_string(i + 1), 26, AnchorPreset::LowerLeft,
                                  {feet.x, feet.y - 22}, {cw, 30}));
            }
            co_await zv::NextFrame();
            app.RequestScreenshot(self->dir + "/" + ("all_sets.png"));
            co_await zv::NextFrame();
            co_await zv::NextFrame();
            zv::scene().Destroy(p);
        }

        if (sheep) {
            // The presenter: idle, and "phai" at six moments.
            zv::SceneObject* p = page("presenter");
            struct Pose {
                const char* anim;
                float t;
            };
            const Pose poses[] = {{"idle", 0},    {"phai", 0.2f},  {"phai", 0.45f},
                                  {"phai", 0.7f}, {"phai", 0.95f}, {"phai", 1.2f}};
            for (int i = 0; i < 6; ++i) {
                // Two columns and three rows, filled from the left and the top: pose 3 lands in
                // the right column of the middle row.
                zv::Vec2 at{canvas.x * ((i % 2) + 0.5f) / 2,
                            canvas.y - 100 - (i / 2 + 1) * (canvas.y - 200) / 3 + 60};
                zv::SceneObject* o = ui::Node(p, "sheep", AnchorPreset::LowerLeft, at, {10, 10});
                auto* g = o->AddComponent<zv::SkeletonGraphic>(sheep);
                // The pose is set by hand: the time is placed on the track and ApplyNow puts it on
                // the skeleton, while the freeze is there to hold it through the frames before the
                // capture.
                g->freeze = true;
                if (auto* e = g->state().SetAnimation(0, poses[i].anim, false)) e->SetTrackTime(poses[i].t);
                g->ApplyNow();
                // to_string writes six decimals, so the first four characters turn 0.200000 into
                // "0.20".
                centred(ui::Label(p, "pose",
                                  std::string(poses[i].anim) + " " + std::to_string(poses[i].t).substr(0, 4),
                                  34, AnchorPreset::LowerLeft, {at.x, at.y - 40}, {500, 50}));
            }
            co_await zv::NextFrame();
            app.RequestScreenshot(self->dir + "/" + ("presenter.png"));
            co_await zv::NextFrame();
            co_await zv::NextFrame();
            zv::scene().Destroy(p);
        }
        zv::Log::Message("LOOKBOOK: sheets written to " + self->dir);
        // Exit code 0 even if a skeleton was missing; the log is where that shows.
        app.RequestQuit(0);
    }
};

}  // namespace

void RegisterLookbookOption(App& app) {
    // Shared by the option handler and the build hook, both of which run after this function has
    // returned.
    auto state = std::make_shared<LookbookState>();
    app.AddOption({"--lookbook",
                   {"DIR"},
                   "write the art review sheets into DIR, then quit (use with --headless)",
                   [state](App& a, const std::vector<std::string>& args) -> std::string {
                       state->dir = args[0];
                       a.options().windowWidth = 1080;
                       a.options().windowHeight = 1920;
                       auto previous = a.onBuild;
                       // Options are parsed before the game offers its own build, and that one is
                       // put in only where no hook is set, so this one stays.
                       a.onBuild = [state, previous](zv::Engine& engine, App& self) {
                           (void)previous;  // the lookbook replaces the game for this run
                           // The game's build does not run here, so the tables that the routine
                           // loads have to be registered in this place.
                           RegisterGameData(engine.resources(), self.contentDir() + "/data");
                           zv::SceneObject* root = engine.scene().CreateObject("Lookbook");
                           root->rect().Stretch();
                           // Inactive while the component is added and its fields are filled;
                           // switching it on afterwards lets Start find `app` and `dir` in place.
                           root->SetActive(false);
                           auto* book = root->AddComponent<Lookbook>();
                           book->app = &self;
                           book->dir = state->dir;
                           root->SetActive(true);
                       };
                       return "";
                   }});
}

}  // namespace zevora
