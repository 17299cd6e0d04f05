/*
 * Drives the running game for an automation script and reports what it sees. Input enters as
 * pointer and platform events injected into the app, time moves by whole frames through RunFrames,
 * and the two dumps read the live scene, stores and services into JSON text. Steps whose effect
 * must be in place before the script goes on, such as app events, resizes and screenshots, run one
 * frame themselves, while the pointer calls leave that to the caller. Most calls test that the
 * game is running before they reach the app, and then answer with an error, a default or nothing.
 */
#include "app/script_host.h"

#include <nlohmann/json.hpp>

#include "app/game_app.h"
#include "audio/audio_manager.h"
#include "core/global_field_utils.h"
#include "core/money_data.h"
#include "flow/ui_manager.h"
#include "idle/idle_character.h"
#include "idle/orlu_manager.h"
#include "idle/so_stage_state.h"
#include "platform/audio/audio_mixer.h"
#include "platform/engine.h"
#include "platform/sdk/fakes/fake_services.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "widgets/popup.h"

namespace zevora {

namespace {

// A target without a slash is compared with the object's own name; one with a slash must equal the
// path or be a tail of it that starts at a whole name. "Popups/PlsWaitPanel" (19 characters) fits
// "Canvas/Popups/PlsWaitPanel" (26) because the tail from 7 is equal and character 6 is a slash;
// "MyPopups/PlsWaitPanel" fails on that slash. The size test comes first and keeps the
// subtractions from wrapping below zero.
bool PathMatches(const zv::SceneObject& o, const std::string& target) {
    if (target.find('/') == std::string::npos) return o.name() == target;
    std::string p = o.path();
    return p == target ||
           (p.size() > target.size() && p.compare(p.size() - target.size(), target.size(), target) == 0 &&
            p[p.size() - target.size() - 1] == '/');
}

// Multiplies the alpha of every enabled group on the object and its ancestors, so 0.5 on the
// object under a parent at 0.5 gives 0.25. Disabled groups count as 1.
float GroupAlpha(const zv::SceneObject& o) {
    float a = 1;
    for (const zv::SceneObject* p = &o; p; p = p->parent())
        for (auto* g : p->GetAll<zv::CanvasGroup>())
            if (g->enabled()) a *= g->alpha;
    return a;
}

// Nearest hundredth, halves away from zero: 12.346 becomes 1234.6, then 1235, then about 12.35.
nlohmann::ordered_json Round(float v) {
    return std::round(v * 100) / 100;
}

}  // namespace

void ScriptHost::RunFrames(long n) {
    // Running is asked again before each frame, since the frame before may have ended the game.
    // Zero or a negative n runs nothing.
    for (long i = 0; i < n; ++i)
        if (!game_.running() || !game_.app().RunFrame()) break;
}

double ScriptHost::LastFrameOwnMs() const {
    return game_.running() ? game_.app().lastFrameOwnMs() : 0;
}

// Seconds per frame: an effective rate of 30 gives 1/30. A stopped game has no engine to ask, so
// 1/60 stands in.
double ScriptHost::FrameStep() const {
    if (!game_.running()) return 1.0 / 60;
    return 1.0 / game_.app().engine().time().effectiveFrameRate();
}

// On failure `center` is left as it was and `error` is filled in, so `error` must not be null
// here.
bool ScriptHost::TargetCenter(const std::string& target, zv::Vec2* center, std::string* error) {
    if (!game_.running()) {
        *error = "the game is not running";
        return false;
    }
    zv::SceneObject* found = nullptr;
    game_.app().engine().scene().ForEach([&](zv::SceneObject& o) {
        // The callback returns nothing and so cannot end the walk; testing `found` keeps the first
        // active match when several objects share a name.
        if (!found && o.activeInHierarchy() && PathMatches(o, target)) found = &o;
    });
    if (!found) {
        *error = "no object \"" + target + "\" is active";
        return false;
    }
    zv::Rect b = found->rect().canvasBounds();
    *center = {b.x + b.w / 2, b.y + b.h / 2};
    return true;
}

void ScriptHost::PointerPress(zv::Vec2 canvas) {
    // Kept because PointerRelease takes no position: the release lands where the last press or
    // move was.
    pointer_ = canvas;
    held_ = true;
    game_.app().InjectPointerAtCanvas(zv::PlatformEventType::PointerDown, canvas);
}

void ScriptHost::PointerMove(zv::Vec2 canvas) {
    pointer_ = canvas;
    game_.app().InjectPointerAtCanvas(zv::PlatformEventType::PointerMove, canvas);
}

void ScriptHost::PointerRelease() {
    held_ = false;
    game_.app().InjectPointerAtCanvas(zv::PlatformEventType::PointerUp, pointer_);
}

zv::IPrefs& ScriptHost::Prefs() {
    return game_.prefs();
}

// A stopped game gives an empty "ui" list, not an error. Keys keep the order they are added in,
// and those for a button, graphic, text or sprite appear just on objects that have one.
std::string ScriptHost::DumpUi() {
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    if (game_.running()) {
        game_.app().engine().scene().ForEach([&](zv::SceneObject& o) {
            nlohmann::ordered_json j;
            j["path"] = o.path();
            j["name"] = o.name();
            zv::Rect b = o.rect().canvasBounds();
            j["rect"] = {Round(b.x), Round(b.y), Round(b.w), Round(b.h)};
            float alpha = GroupAlpha(o);
            const zv::Graphic* g = o.Get<zv::Graphic>();
            // The graphic's own alpha comes on top of the groups': groups at 0.5 and a colour at
            // 0.5 report 0.25.
            if (g) alpha *= g->color.a;
            j["alpha"] = Round(alpha);
            if (auto* button = o.Get<zv::Button>()) j["interactable"] = button->IsInteractable();
            // A disabled graphic reports false even with its raycast flag set.
            if (g) j["raycast"] = g->raycastTarget && g->enabled();
            if (auto* t = o.Get<zv::Text>()) j["text"] = t->text;
            if (auto* img = o.Get<zv::Image>())
                if (img->sprite) j["sprite"] = img->sprite->name;
            objects.push_back(std::move(j));
        });
    }
    nlohmann::ordered_json out;
    out["ui"] = std::move(objects);
    return out.dump();
}

namespace {
// The idle stage as the soak checks it: the roster's size and, per stage, its slots, the
// dancers its record counts and the roster entry (index, -1 for none) of each placed dancer.
nlohmann::ordered_json idleState(zv::Scene& scene, zv::SceneObject* canvas) {
    nlohmann::ordered_json idle;
    OrluManager* orlu = scene.FindFirstOfType<OrluManager>(false);
    SO_StageState* stageState = scene.FindFirstOfType<SO_StageState>(false);
    const auto* roster = orlu ? &orlu->DataSave.dataSaveCharacter : nullptr;
    idle["roster"] = roster ? roster->size() : 0;
    nlohmann::ordered_json stages = nlohmann::ordered_json::array();
    // Each stage index gets an entry, so a position in the list is the stage number. Without a
    // stage record the entry lacks "slots" and "counted" but still lists its dancers.
    for (int i = 0; i < SO_StageState::numberStage; ++i) {
        nlohmann::ordered_json stage;
        if (stageState) {
            const DataStage& d = stageState->dataStageSave.dataStage[static_cast<size_t>(i)];
            stage["slots"] = d.currentMax;
            stage["counted"] = d.currentNumber;
        }
        nlohmann::ordered_json dancers = nlohmann::ordered_json::array();
        zv::SceneObject* layer =
            canvas ? canvas->Find("Idle/Dancers/DancerLayer" + std::to_string(i)) : nullptr;
        for (IdleCharacter* dancer :
             layer ? layer->GetAllInChildren<IdleCharacter>(true) : std::vector<IdleCharacter*>{}) {
            // The waiting look on its way stands nowhere yet.
            if (!dancer->dataSaveCharacter || !dancer->dataSaveCharacter->show) continue;
            // Looks for the very same record in the roster, not an equal one; -1 stays when there
            // is no match or no roster.
            int index = -1;
            for (size_t k = 0; roster && k < roster->size(); ++k)
                if ((*roster)[k] == dancer->dataSaveCharacter) index = static_cast<int>(k);
            dancers.push_back(index);
        }
        stage["dancers"] = std::move(dancers);
        stages.push_back(std::move(stage));
    }
    idle["stages"] = std::move(stages);
    return idle;
}
}  // namespace

std::string ScriptHost::DumpState() {
    nlohmann::ordered_json s;
    if (!game_.running()) {
        // The key is written for a stopped game alone; a running one is known by its absence.
        s["running"] = false;
        return s.dump();
    }
    zv::Engine& e = game_.app().engine();
    s["timeScale"] = e.time().timeScale();
    s["frame"] = e.time().frameCount();
    nlohmann::ordered_json screens = nlohmann::ordered_json::array();
    nlohmann::ordered_json popups = nlohmann::ordered_json::array();
    zv::SceneObject* canvas = nullptr;
    for (size_t i = 0; i < e.scene().rootCount(); ++i)
        if (e.scene().root(i)->name() == "Canvas") canvas = e.scene().root(i);
    if (canvas) {
        // Active screens are listed in this fixed order, whatever their order in the scene.
        for (const char* name : {"Loading", "Gameplay", "Result", "Idle", "Transition"}) {
            zv::SceneObject* o = canvas->Find(name);
            if (o && o->activeInHierarchy()) screens.push_back(name);
        }
        for (Popup* p : canvas->GetAllInChildren<Popup>(false)) popups.push_back(p->object().name());
        // "waitVeil" is left out when the panel does not exist, which differs from false.
        if (zv::SceneObject* veil = canvas->Find("Popups/PlsWaitPanel"))
            s["waitVeil"] = veil->activeInHierarchy();
    }
    s["screens"] = std::move(screens);
    s["popups"] = std::move(popups);
    s["money"] = MoneyData::Money();
    s["levelsStarted"] = GlobalFieldUtils::TIME_START_GAME_LEVEL();
    s["levelsFinished"] = GlobalFieldUtils::TIME_MAKE_UP_DONE();
    if (AudioManager* audio = AudioManager::Instance()) {
        nlohmann::ordered_json a;
        a["music"] = audio->MusicHeard();
        float musicDb = 0, soundDb = 0;
        audio->audioMixer->GetFloat("Music", musicDb);
        audio->audioMixer->GetFloat("Sound", soundDb);
        a["musicDb"] = Round(musicDb);
        a["soundDb"] = Round(soundDb);
        a["effectsPlayed"] = audio->effectsPlayed;
        a["lastEffect"] = audio->lastEffect;
        s["audio"] = std::move(a);
    }
    if (auto* mixer = e.service<zv::AudioMixer>()) s["audioPaused"] = mixer->device().paused();
    {
        const zv::SaveState saves = e.prefs().saveState();
        nlohmann::ordered_json sv;
        sv["failing"] = saves.failing;
        sv["reason"] = saves.reason;
        sv["failedSaves"] = saves.failedSaves;
        sv["unsaved"] = e.prefs().UnsavedKeys();
        zv::SceneObject* strip = canvas ? canvas->Find("SaveNotice/Strip") : nullptr;
        zv::Text* line = strip ? strip->GetInChildren<zv::Text>(false) : nullptr;
        // The text counts just while the strip is active, so "notice" is what the strip has up now
        // and can be compared with "failing" above.
        sv["notice"] = strip && strip->activeInHierarchy() && line ? line->text : "";
        s["saves"] = std::move(sv);
    }
    s["idle"] = idleState(e.scene(), canvas);
    // Present only in runs with fake services.
    if (zv::FakeServices* f = game_.fakes()) s["services"] = f->State();
    return s.dump();
}

bool ScriptHost::Screenshot(const std::string& file, std::string* error) {
    if (!game_.running() || !game_.app().capture()) {
        *error = "no screen to capture for \"" + file + "\"";
        return false;
    }
    // Written at the end of the next frame drawn.
    int failedBefore = game_.app().screenshotFailures();
    // The request is carried out by the frame below, so failure shows as a rise in the counter: 2
    // before and 3 after means this file was not written.
    game_.app().RequestScreenshot(file);
    RunFrames(1);
    if (game_.running() && game_.app().screenshotFailures() > failedBefore) {
        *error = "the screenshot \"" + file + "\" could not be written";
        return false;
    }
    return true;
}

void ScriptHost::ClockSetLocal(zv::Ticks local) {
    // Without a manual clock the call does nothing.
    if (game_.running())
        if (zv::ManualClock* m = game_.app().manualClock()) m->SetLocal(local);
}

void ScriptHost::ClockAdvance(double seconds) {
    if (game_.running())
        if (zv::ManualClock* m = game_.app().manualClock()) m->Advance(seconds);
}

void ScriptHost::AppEvent(const std::string& event) {
    using T = zv::PlatformEventType;
    if (!game_.running()) return;
    App& a = game_.app();
    if (event == "pause")
        a.InjectEvent({T::Pause, zv::PointerSource::None, {}});
    else if (event == "resume")
        a.InjectEvent({T::Resume, zv::PointerSource::None, {}});
    else if (event == "focus on")
        a.InjectEvent({T::FocusGained, zv::PointerSource::None, {}});
    else if (event == "focus off")
        a.InjectEvent({T::FocusLost, zv::PointerSource::None, {}});
    else if (event == "quit")
        a.InjectEvent({T::Quit, zv::PointerSource::None, {}});
    // Lets the app run a frame with the event before the script's next step. An unknown word
    // injects nothing, yet the frame still runs.
    RunFrames(1);
}

void ScriptHost::Restart(double closedSeconds) {
    // The app is fetched through `game_` on every call and never stored, so the host holds no app
    // pointer across a restart.
    game_.Restart(closedSeconds);
}

bool ScriptHost::ResizeWindow(int width, int height, std::string* error) {
    if (!game_.running() || !game_.app().ResizeWindow(width, height)) {
        // Here `error` may be null, unlike in TargetCenter.
        if (error) *error = "no window to resize";
        return false;
    }
    RunFrames(1);
    return true;
}

bool ScriptHost::Fake(const std::vector<std::string>& words, std::string* error) {
    // The disk is the device's, not an outside service: this works in every run.
    const size_t i = (!words.empty() && words[0] == "fake") ? 1 : 0;
    if (i < words.size() && words[i] == "saves") {
        const std::vector<std::string> rest(words.begin() + static_cast<long>(i) + 1, words.end());
        // "?" marks words that could not be parsed, since the empty kind already means that saves
        // work again. With "fake saves fail full", `i` is 1, `rest` is "fail full" and the kind
        // becomes "full"; "saves ok" gives the empty kind. A kind the store refuses ends in the
        // same error as a bad form.
        std::string kind = "?";
        if (rest.size() == 1 && rest[0] == "ok") kind = "";
        if (rest.size() == 2 && rest[0] == "fail") kind = rest[1];
        if (kind != "?" && game_.SimulateSaveFailure(kind)) return true;
        *error = "fake saves wants fail full|readonly|io, or ok";
        return false;
    }
    zv::FakeServices* f = game_.fakes();
    if (!f) {
        *error = "no fake services in this run";
        return false;
    }
    // The words go on whole, with a leading "fake" still in place.
    return f->Command(words, error);
}

bool ScriptHost::QuitRequested() const {
    // A stopped game counts as having quit, so a script waiting for the end is not left waiting.
    return !game_.running() || game_.app().quitRequested();
}

}  // namespace zevora
