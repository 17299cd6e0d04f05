// A tween animation set up as data on an object (what an editor would hold): one property
// of the object's own rectangle, or the alpha/fill of a graphic on the same object, tweened
// to a value. The tween is built paused when the object is created; the game plays,
// restarts, rebuilds and kills it.
//
//   {"property":"AnchorPosY","to":[-300],"duration":0.6,"delay":0.1,"ease":"OutBack"}
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace zv {

// Implemented by whatever shows an alpha the animation may fade (images, texts, groups).
class IAlphaTweenable {
  public:
    virtual ~IAlphaTweenable() = default;
    virtual float GetTweenAlpha() const = 0;
    virtual void SetTweenAlpha(float) = 0;
};

// Implemented by whatever shows a fill amount (filled images).
class IFillTweenable {
  public:
    virtual ~IFillTweenable() = default;
    virtual float GetTweenFill() const = 0;
    virtual void SetTweenFill(float) = 0;
};

enum class TweenProperty {
    AnchorPos,
    AnchorPosX,
    AnchorPosY,
    LocalScale,
    UniformScale,
    Rotation,
    Alpha,
    Fill
};

std::optional<TweenProperty> TweenPropertyFromName(std::string_view name);
const char* TweenPropertyName(TweenProperty property);
// How many of the four tween floats the property uses (AnchorPos 2, LocalScale 3, others 1).
int TweenPropertyDims(TweenProperty property);

struct TweenAnimationData {
    TweenProperty property = TweenProperty::AnchorPos;
    TweenValue to{};
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool unscaled = false;
    bool autoPlay = false;
    std::string id;

    // nullopt (and `error` set to a line naming the bad member) when the data is unusable.
    // Members it does not know are ignored.
    static std::optional<TweenAnimationData> FromJson(const nlohmann::json& json, std::string* error);
};

class TweenAnimation : public Component {
  public:
    TweenAnimation() = default;
    explicit TweenAnimation(TweenAnimationData d) : data(std::move(d)) {}

    TweenAnimationData data;
    // Runs when the tween completes (the completion binding the game hangs on it).
    std::function<void()> onComplete;

    // Plays the tween if it is paused.
    void Play();
    // Rewinds (delay included) and plays; does nothing once the tween was removed after
    // completing.
    void Restart();
    // Kills the current tween without completion and builds a new paused one, which reads
    // its start value when it starts.
    void Rebuild();
    void RebuildAndPlay();
    // Stops and discards the tween (no completion).
    void Kill();

    TweenHandle handle() const { return handle_; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void build();

    TweenHandle handle_;
    bool built_ = false;
    bool warned_ = false;
};

}  // namespace zv
