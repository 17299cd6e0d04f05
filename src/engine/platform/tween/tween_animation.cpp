/*
 * Reads a tween description from JSON and turns it into one paused tween on the component's own
 * object. FromJson checks members one after another and gives up at the first bad one, so its
 * caller gets complete data or none. build() is where the tween settings in `data` are read: it
 * picks a getter and setter for the property, passes them to Tweens::ToValues and keeps the
 * resulting handle. Play, Restart and Kill work through that handle, so a change to the settings
 * needs Rebuild.
 */
#include "platform/tween/tween_animation.h"

#include <cfloat>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace zv {

namespace {
struct PropertyName {
    const char* name;
    TweenProperty property;
};
// Serves lookups in both directions. A new enumerator needs a row here, or its JSON name is
// refused and TweenPropertyName answers "AnchorPos" for it.
constexpr PropertyName kProperties[] = {
    {"AnchorPos", TweenProperty::AnchorPos},
    {"AnchorPosX", TweenProperty::AnchorPosX},
    {"AnchorPosY", TweenProperty::AnchorPosY},
    {"LocalScale", TweenProperty::LocalScale},
    {"UniformScale", TweenProperty::UniformScale},
    {"Rotation", TweenProperty::Rotation},
    {"Alpha", TweenProperty::Alpha},
    {"Fill", TweenProperty::Fill},
};

// The constant false lets the readers below write `return fail(...)`; FromJson ignores it and
// returns nullopt itself.
bool fail(std::string* error, const std::string& text) {
    if (error) *error = "tween animation: " + text;
    return false;
}

// An absent member counts as success and leaves `out` alone, which is how the defaults in
// TweenAnimationData survive. A rejected value leaves `out` unchanged too.
bool readNumber(const nlohmann::json& j, const char* member, float& out, std::string* error,
                bool nonNegative) {
    auto it = j.find(member);
    if (it == j.end()) return true;
    // Finite as the float it is kept in: 1e39 would be an endless tween.
    double v = it->is_number() ? it->get<double>() : 0;
    // Written as a negated `<=` so that NaN, which fails every ordered comparison, is refused
    // along with values too large for a float. The test has to come before the narrowing cast
    // below.
    if (!it->is_number() || !(std::fabs(v) <= FLT_MAX) || (nonNegative && v < 0))
        return fail(error, std::string("member \"") + member + "\" must be a" +
                               (nonNegative ? " non-negative" : "") + " number, not " + it->dump());
    out = static_cast<float>(v);
    return true;
}

bool readBool(const nlohmann::json& j, const char* member, bool& out, std::string* error) {
    auto it = j.find(member);
    if (it == j.end()) return true;
    // Strict on type: 0, 1 and "true" are all refused.
    if (!it->is_boolean())
        return fail(error, std::string("member \"") + member + "\" must be true or false, not " + it->dump());
    out = it->get<bool>();
    return true;
}
}  // namespace

std::optional<TweenProperty> TweenPropertyFromName(std::string_view name) {
    // The match is exact and case-sensitive, so "alpha" finds nothing.
    for (auto& p : kProperties)
        if (name == p.name) return p.property;
    return std::nullopt;
}

const char* TweenPropertyName(TweenProperty property) {
    for (auto& p : kProperties)
        if (p.property == property) return p.name;
    return "AnchorPos";
}

// The count does two jobs: FromJson checks the length of `to` against it, and build() passes it to
// the tween. It must agree with the slots that build()'s getter and setter use for the property.
int TweenPropertyDims(TweenProperty property) {
    switch (property) {
        case TweenProperty::AnchorPos:
            return 2;
        case TweenProperty::LocalScale:
            return 3;
        default:
            return 1;
    }
}

std::optional<TweenAnimationData> TweenAnimationData::FromJson(const nlohmann::json& j, std::string* error) {
    TweenAnimationData d;
    if (!j.is_object()) {
        fail(error, "expected an object, not " + j.dump());
        return std::nullopt;
    }

    auto prop = j.find("property");
    if (prop == j.end() || !prop->is_string()) {
        fail(error,
             "member \"property\" must name a property (AnchorPos, AnchorPosX, AnchorPosY, LocalScale, "
             "UniformScale, Rotation, Alpha, Fill)");
        return std::nullopt;
    }
    auto property = TweenPropertyFromName(prop->get<std::string>());
    if (!property) {
        fail(error, "member \"property\" names no known property: " + prop->dump());
        return std::nullopt;
    }
    d.property = *property;

    int dims = TweenPropertyDims(d.property);
    auto to = j.find("to");
    if (to == j.end()) {
        fail(error, "member \"to\" is missing");
        return std::nullopt;
    }
    // Bad elements only set the flag, so the error can print the whole `to`. The flag matters
    // beyond the count: [1, "x", 2] for LocalScale leaves two values and would otherwise pass as
    // an x, y pair.
    std::vector<float> values;
    bool numbers = true;
    auto take = [&](const nlohmann::json& v) {
        double x = v.is_number() ? v.get<double>() : 0;
        if (!v.is_number() || !(std::fabs(x) <= FLT_MAX))
            numbers = false;
        else
            values.push_back(static_cast<float>(x));
    };
    // A bare number works like a one-element array: 0.5 is fine for Alpha, but for AnchorPos it
    // gives one value where two are needed and is refused.
    if (to->is_number()) {
        take(*to);
    } else if (to->is_array()) {
        for (auto& v : *to) take(v);
    } else {
        numbers = false;
    }
    // A scale given as x, y leaves z alone (1, or 0 added when relative).
    bool scaleXY = d.property == TweenProperty::LocalScale && values.size() == 2;
    if (!numbers || (static_cast<int>(values.size()) != dims && !scaleXY)) {
        fail(error, std::string("member \"to\" must hold ") + std::to_string(dims) + " number" +
                        (dims > 1 ? "s" : "") + " for " + TweenPropertyName(d.property) + ", not " +
                        to->dump());
        return std::nullopt;
    }

    // The chain stops at the first failure, whose reader has already filled in `error`.
    if (!readBool(j, "relative", d.relative, error) || !readBool(j, "unscaled", d.unscaled, error) ||
        !readBool(j, "autoPlay", d.autoPlay, error) || !readNumber(j, "duration", d.duration, error, true) ||
        !readNumber(j, "delay", d.delay, error, true))
        return std::nullopt;

    for (size_t i = 0; i < values.size(); ++i) d.to[i] = values[i];
    if (scaleXY) d.to[2] = d.relative ? 0.f : 1.f;

    if (auto it = j.find("ease"); it != j.end()) {
        // The type is tested first because get<std::string>() throws on a value that is not a
        // string.
        std::optional<Ease> ease = it->is_string() ? EaseFromName(it->get<std::string>()) : std::nullopt;
        if (!ease) {
            fail(error, "member \"ease\" names no known ease: " + it->dump());
            return std::nullopt;
        }
        d.ease = *ease;
    }
    if (auto it = j.find("loops"); it != j.end()) {
        // An unsigned value read as signed would wrap (18446744073709551615 is -1, forever).
        bool inRange = it->is_number_unsigned() ? it->get<uint64_t>() <= 1'000'000
                                                : it->is_number_integer() && it->get<int64_t>() >= -1 &&
                                                      it->get<int64_t>() <= 1'000'000;
        // A parsed 3 takes the unsigned branch and -1 the signed one, while 2.5 and "3" are not
        // integers and fail. Zero is let through.
        if (!inRange) {
            fail(error, "member \"loops\" must be a whole number, -1 for forever, not " + it->dump());
            return std::nullopt;
        }
        // The range check above guarantees that the value fits an int.
        d.loops = it->get<int>();
    }
    if (auto it = j.find("loopType"); it != j.end()) {
        // Comparing JSON with a string literal is simply false for other types, so a number or
        // null reaches the error branch without a type test.
        if (*it == "Restart") {
            d.loopType = LoopType::Restart;
        } else if (*it == "Yoyo") {
            d.loopType = LoopType::Yoyo;
        } else {
            fail(error, "member \"loopType\" must be \"Restart\" or \"Yoyo\", not " + it->dump());
            return std::nullopt;
        }
    }
    if (auto it = j.find("id"); it != j.end()) {
        if (!it->is_string()) {
            fail(error, "member \"id\" must be a string, not " + it->dump());
            return std::nullopt;
        }
        d.id = it->get<std::string>();
    }
    return d;
}

// ---------------------------------------------------------------- component

void TweenAnimation::Awake() {
    // A Rebuild may have come before Awake. Building again would overwrite handle_ without killing
    // the tween it refers to.
    if (!built_) build();
    if (data.autoPlay) Play();
}

void TweenAnimation::OnDestroy() {
    // The tween's callbacks hold a raw RectTransform pointer and `this`, so it must end before
    // either goes away.
    handle_.Kill();
}

void TweenAnimation::Play() {
    handle_.Play();
}

void TweenAnimation::Restart() {
    handle_.Restart();
}

void TweenAnimation::Rebuild() {
    // Must come before build(), which clears handle_ and with it this component's way to reach the
    // old tween.
    handle_.Kill();
    build();
}

void TweenAnimation::RebuildAndPlay() {
    // autoPlay is consulted in Awake alone, so a plain Rebuild leaves the new tween paused even
    // when the flag is set.
    Rebuild();
    Play();
}

void TweenAnimation::Kill() {
    handle_.Kill();
}

void TweenAnimation::build() {
    // Set even if no tween comes out of this call, and handle_ is emptied up front so that an
    // early return leaves no stale handle behind.
    built_ = true;
    handle_ = {};
    Tween::Getter get;
    Tween::Setter set;
    // Captured raw by the rectangle properties below; OnDestroy's Kill keeps the tween from using
    // it too late.
    RectTransform* r = &rect();
    switch (data.property) {
        case TweenProperty::AnchorPos:
            get = [r] { return TweenValue{r->anchoredPosition.x, r->anchoredPosition.y, 0, 0}; };
            set = [r](const TweenValue& v) { r->anchoredPosition = {v[0], v[1]}; };
            break;
        case TweenProperty::AnchorPosX:
            get = [r] { return TweenValue{r->anchoredPosition.x, 0, 0, 0}; };
            set = [r](const TweenValue& v) { r->anchoredPosition.x = v[0]; };
            break;
        // The y value travels in slot 0 because this is a one-value property. The setter leaves x
        // alone, so an AnchorPosX tween can run on the same object.
        case TweenProperty::AnchorPosY:
            get = [r] { return TweenValue{r->anchoredPosition.y, 0, 0, 0}; };
            set = [r](const TweenValue& v) { r->anchoredPosition.y = v[0]; };
            break;
        case TweenProperty::LocalScale:
            get = [r] { return TweenValue{r->localScale.x, r->localScale.y, r->localScale.z, 0}; };
            set = [r](const TweenValue& v) { r->localScale = {v[0], v[1], v[2]}; };
            break;
        // The start is read from x alone but all three axes are written, so an object at (1, 2, 1)
        // loses its y of 2 at the first write.
        case TweenProperty::UniformScale:
            get = [r] { return TweenValue{r->localScale.x, 0, 0, 0}; };
            set = [r](const TweenValue& v) { r->localScale = {v[0], v[0], v[0]}; };
            break;
        case TweenProperty::Rotation:
            get = [r] { return TweenValue{r->localRotation, 0, 0, 0}; };
            set = [r](const TweenValue& v) { r->localRotation = v[0]; };
            break;
        case TweenProperty::Alpha: {
            // Held weakly because the graphic can disappear while the tween lives. The getter then
            // yields 0 and the setter does nothing. If there is no such component now, `set` stays
            // empty and the check after the switch handles it.
            Weak<IAlphaTweenable> target = object().Get<IAlphaTweenable>();
            if (!target) break;
            get = [target] {
                IAlphaTweenable* t = target.get();
                return TweenValue{t ? t->GetTweenAlpha() : 0.f, 0, 0, 0};
            };
            set = [target](const TweenValue& v) {
                if (IAlphaTweenable* t = target.get()) t->SetTweenAlpha(v[0]);
            };
            break;
        }
        case TweenProperty::Fill: {
            Weak<IFillTweenable> target = object().Get<IFillTweenable>();
            if (!target) break;
            get = [target] {
                IFillTweenable* t = target.get();
                return TweenValue{t ? t->GetTweenFill() : 0.f, 0, 0, 0};
            };
            set = [target](const TweenValue& v) {
                if (IFillTweenable* t = target.get()) t->SetTweenFill(v[0]);
            };
            break;
        }
    }
    // Reached when the object has no component for Alpha or Fill. The warning appears once per
    // component, however often it is rebuilt, and handle_ stays empty.
    if (!set) {
        if (!warned_) {
            warned_ = true;
            Log::Warning(std::string("TWEEN: the ") + TweenPropertyName(data.property) + " animation on \"" +
                         object().path() + "\" has nothing to animate on its object and does nothing");
        }
        return;
    }
    Tween& t = Tweens::ToValues(std::move(get), std::move(set), data.to, TweenPropertyDims(data.property),
                                data.duration);
    // onComplete is looked up when the tween finishes, not here, so a callback assigned after the
    // build still runs. Pause leaves the tween waiting for Play().
    t.SetEase(data.ease)
        .SetDelay(data.delay)
        .SetLoops(data.loops, data.loopType)
        .SetRelative(data.relative)
        .SetUpdate(data.unscaled)
        .SetTarget(this)
        .OnComplete([this] {
            // A copy: the binding may replace itself.
            if (auto fn = onComplete) fn();
        })
        .Pause();
    handle_ = t.handle();
}

}  // namespace zv
