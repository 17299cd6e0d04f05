// Skeleton data loading. The loader reads the whole document, validates every name it
// refers to and stops at the first problem with a message naming it.
#include "platform/skeleton/skeleton_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/io/regular_file.h"
#include "platform/log/log.h"
#include "platform/resources/resources.h"

namespace zv {

using nlohmann::json;

// Fills a SkeletonData in place from a parsed document, for a single Read call. Helpers such as
// Num and Str record a failure in `ok_` and return a default, so a section can read several
// members and test `ok_` once. The first failure is final: `ok_` is never set back to true, and
// the data may then be partly filled, so the caller must drop it.
class SkeletonDataLoader {
  public:
    SkeletonDataLoader(SkeletonData& data, Resources* sprites) : d_(data), sprites_(sprites) {}

    bool Read(const json& root) {
        if (!root.is_object()) return Fail("skeleton json is not an object");
        // A "skeleton" member that is missing or not an object is passed over, leaving the name
        // empty and the size at 0.
        if (auto it = root.find("skeleton"); it != root.end() && it->is_object()) {
            d_.name = Str(*it, "name", "");
            d_.width = Num(*it, "width", 0, "skeleton");
            d_.height = Num(*it, "height", 0, "skeleton");
            if (!ok_) return false;
        }
        // The order matters: slots look up bones by name, skins look up slots, and animations look
        // up bones, so each section needs the earlier ones in `d_`. The && stops at the first
        // section that fails.
        return Bones(root) && Slots(root) && Skins(root) && Animations(root) && ok_;
    }

    std::string error;

  private:
    // Keeps only the first message. If a bone's name is a number, Str records "bad value for name"
    // and returns an empty string, and the later "bone without a name" does not replace it.
    // Returns false so that callers can write `return Fail(...)`.
    bool Fail(std::string message) {
        if (ok_) error = std::move(message);
        ok_ = false;
        return false;
    }

    // Coordinates, sizes, angles and scales beyond this are not art but a broken file (a
    // sprite 1e30 wide stalls the draw); times are at most an hour.
    static constexpr double kMaxValue = 1e6;
    static constexpr double kMaxTime = 3600;

    // Missing members keep their defaults; a member of the wrong type or out of range
    // [lo, hi] is an error.
    double Number(const json& obj, const char* key, double def, const std::string& where, double lo,
                  double hi) {
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) return def;
        if (!it->is_number()) {
            Fail("bad value for " + std::string(key) + " in " + where);
            return def;
        }
        double v = it->get<double>();
        // The check runs on the double, before callers narrow it to float or int; converting a
        // double outside the int range to int is undefined behaviour. Both bounds are allowed, so
        // a coordinate of 1000000 passes and 1000001 fails.
        if (!std::isfinite(v) || v < lo || v > hi) {
            // A non-finite value gets words of its own because the json library dumps it as null,
            // which would make the message misleading.
            Fail("value out of range for " + std::string(key) + " in " + where + ": " +
                 (std::isfinite(v) ? it->dump() : std::string("not a finite number")) + " (allowed " +
                 json(lo).dump() + " to " + json(hi).dump() + ")");
            return def;
        }
        return v;
    }
    float Num(const json& obj, const char* key, float def, const std::string& where) {
        return static_cast<float>(Number(obj, key, def, where, -kMaxValue, kMaxValue));
    }
    float Time(const json& obj, const std::string& where) {
        return static_cast<float>(Number(obj, "time", 0, where, 0, kMaxTime));
    }
    // A fraction is accepted and cut toward zero: 2.7 gives 2 and -2.7 gives -2.
    int Int(const json& obj, const char* key, const std::string& where) {
        double v =
            Number(obj, key, 0, where, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        return static_cast<int>(v);
    }
    // A missing or null member gives `def`, but a string that is present is returned even when
    // empty, so callers that need a name test for empty themselves.
    std::string Str(const json& obj, const char* key, const std::string& def) {
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) return def;
        if (!it->is_string()) {
            Fail("bad value for " + std::string(key));
            return def;
        }
        return it->get<std::string>();
    }
    // Null means either that the member is absent or null, which is no error, or that it has the
    // wrong type, which is. Callers must therefore test `ok_` before they treat null as absent.
    // The pointer refers into `obj` and lives only as long as the document.
    const json* Member(const json& obj, const char* key, json::value_t type) {
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) return nullptr;
        if (it->type() != type) {
            Fail(std::string("bad value for ") + key);
            return nullptr;
        }
        return &*it;
    }

    // At least one bone is required, unlike slots, skins and animations, which may be left out.
    bool Bones(const json& root) {
        const json* bones = Member(root, "bones", json::value_t::array);
        if (!ok_) return false;
        if (!bones || bones->empty()) return Fail("skeleton has no bones");
        for (const json& b : *bones) {
            if (!b.is_object()) return Fail("bad bone entry");
            BoneData bone;
            bone.name = Str(b, "name", "");
            if (bone.name.empty()) return Fail("bone without a name");
            if (d_.FindBoneIndex(bone.name) >= 0) return Fail("duplicate bone: " + bone.name);
            // The index equals the bone's position in `bones`. FindBone uses it directly as a
            // subscript, so bones must not be reordered or removed without renumbering.
            bone.index = static_cast<int>(d_.bones.size());
            std::string parent = Str(b, "parent", "");
            if (!parent.empty()) {
                // The search covers only bones already pushed, so a parent must be listed before
                // its children. This keeps parent < index for each bone and rules out cycles; a
                // bone naming itself as parent fails here too.
                bone.parent = d_.FindBoneIndex(parent);
                if (bone.parent < 0) return Fail("parent bone not found: " + parent);
            }
            std::string where = "bone " + bone.name;
            bone.x = Num(b, "x", 0, where);
            bone.y = Num(b, "y", 0, where);
            bone.rotation = Num(b, "rotation", 0, where);
            bone.scaleX = Num(b, "scaleX", 1, where);
            bone.scaleY = Num(b, "scaleY", 1, where);
            bone.length = Num(b, "length", 0, where);
            // One test covers the numbers above and a parent of the wrong type, which Str would
            // otherwise turn into a root bone.
            if (!ok_) return false;
            d_.bones.push_back(std::move(bone));
        }
        return true;
    }

    // Accepts six hex digits for red, green and blue, or eight with alpha, in either case and
    // without a leading '#'. "ff8000" becomes 255, 128, 0 and the preset alpha 255, so about (1,
    // 0.502, 0, 1). On failure `out` is left untouched.
    static bool ParseColor(const std::string& hex, Color& out) {
        if (hex.size() != 6 && hex.size() != 8) return false;
        unsigned v[4] = {255, 255, 255, 255};
        for (size_t i = 0; i < hex.size() / 2; ++i) {
            unsigned byte = 0;
            for (size_t k = 0; k < 2; ++k) {
                char c = hex[i * 2 + k];
                unsigned n;
                if (c >= '0' && c <= '9')
                    n = static_cast<unsigned>(c - '0');
                else if (c >= 'a' && c <= 'f')
                    n = static_cast<unsigned>(c - 'a' + 10);
                else if (c >= 'A' && c <= 'F')
                    n = static_cast<unsigned>(c - 'A' + 10);
                else
                    return false;
                // The first digit of a pair is the high one: for "80", 0 * 16 + 8 = 8, then 8 * 16
                // + 0 = 128.
                byte = byte * 16 + n;
            }
            v[i] = byte;
        }
        out = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
        return true;
    }

    bool Slots(const json& root) {
        const json* slots = Member(root, "slots", json::value_t::array);
        if (!ok_) return false;
        if (!slots) return true;
        for (const json& s : *slots) {
            if (!s.is_object()) return Fail("bad slot entry");
            SlotData slot;
            slot.name = Str(s, "name", "");
            if (slot.name.empty()) return Fail("slot without a name");
            if (d_.FindSlotIndex(slot.name) >= 0) return Fail("duplicate slot: " + slot.name);
            // As with bones, the index is the position in `slots`; skins store it as part of their
            // keys, so reordering slots would break both.
            slot.index = static_cast<int>(d_.slots.size());
            std::string bone = Str(s, "bone", "");
            // A slot without a bone also fails here, since no bone has an empty name.
            slot.bone = d_.FindBoneIndex(bone);
            if (slot.bone < 0) return Fail("bone not found: " + bone);
            // The attachment name is not checked against the skins, which are read after the
            // slots.
            slot.attachment = Str(s, "attachment", "");
            std::string color = Str(s, "color", "");
            if (!ok_) return false;
            // With no colour given, the slot keeps the white default of SlotData.
            if (!color.empty() && !ParseColor(color, slot.color))
                return Fail("bad color for slot " + slot.name + ": " + color);
            d_.slots.push_back(std::move(slot));
        }
        return true;
    }

    // Without a sprite source the result is null and nothing is logged. A missing sprite does not
    // fail the load either; the attachment is kept with a null sprite. `warned_` only silences
    // repeated warnings, it does not skip the lookup.
    std::shared_ptr<Sprite> FindSprite(const std::string& name) {
        if (!sprites_) return nullptr;
        if (auto sprite = sprites_->LoadSprite(name)) return sprite;
        // One line per missing sprite, however many skins use it.
        if (warned_.insert(name).second) Log::Warning("SKELETON: sprite not found: " + name);
        return nullptr;
    }

    // Each skin maps slot names to objects that map attachment names to attachments. A skin
    // without "attachments" is valid and stays empty.
    bool Skins(const json& root) {
        const json* skins = Member(root, "skins", json::value_t::array);
        if (!ok_) return false;
        if (!skins) return true;
        for (const json& s : *skins) {
            if (!s.is_object()) return Fail("bad skin entry");
            std::string name = Str(s, "name", "");
            if (name.empty()) return Fail("skin without a name");
            if (d_.FindSkin(name)) return Fail("duplicate skin: " + name);
            auto skin = std::make_shared<Skin>(name);
            const json* slots = Member(s, "attachments", json::value_t::object);
            if (!ok_) return false;
            if (slots) {
                for (auto& [slotName, attachments] : slots->items()) {
                    int slot = d_.FindSlotIndex(slotName);
                    if (slot < 0) return Fail("slot not found: " + slotName);
                    if (!attachments.is_object()) return Fail("bad attachments for slot " + slotName);
                    for (auto& [attName, a] : attachments.items()) {
                        if (!a.is_object()) return Fail("bad attachment " + attName + " in skin " + name);
                        // A type that is not a string comes back as "region" with `ok_` cleared,
                        // so it fails at the test below instead of being skipped as unsupported.
                        std::string type = Str(a, "type", "region");
                        if (type != "region") {
                            Log::Warning("SKELETON: attachment type not supported: " + type + " (" + name +
                                         "/" + slotName + "/" + attName + ")");
                            // An unsupported type drops just this attachment, and the rest of the
                            // skin still loads.
                            continue;
                        }
                        auto att = std::make_shared<RegionAttachment>();
                        att->name = attName;
                        // The sprite name defaults to the attachment name, so "sprite" is needed
                        // only where the two differ.
                        att->spriteName = Str(a, "sprite", attName);
                        std::string where = "attachment " + name + "/" + slotName + "/" + attName;
                        att->x = Num(a, "x", 0, where);
                        att->y = Num(a, "y", 0, where);
                        att->rotation = Num(a, "rotation", 0, where);
                        att->scaleX = Num(a, "scaleX", 1, where);
                        att->scaleY = Num(a, "scaleY", 1, where);
                        att->width = Num(a, "width", 0, where);
                        att->height = Num(a, "height", 0, where);
                        // Tested before FindSprite, so a broken attachment does not trigger a
                        // sprite load.
                        if (!ok_) return false;
                        att->sprite = FindSprite(att->spriteName);
                        skin->SetAttachment(slot, attName, std::move(att));
                    }
                }
            }
            // The default skin goes to the front wherever it stands in the file. `defaultSkin_` is
            // a plain pointer, which stays valid when the vector shifts or grows because the Skin
            // itself is held by a shared_ptr in `skins`.
            if (name == "default") {
                d_.skins.insert(d_.skins.begin(), skin);
                d_.defaultSkin_ = skin.get();
            } else {
                d_.skins.push_back(skin);
            }
        }
        return true;
    }

    // Without a "curve" member the key keeps the curve it was constructed with. The names "linear"
    // and "stepped" are matched first; other names must be known to EaseFromName.
    bool ReadCurve(const json& key, Curve& curve, const std::string& where) {
        auto it = key.find("curve");
        if (it == key.end() || it->is_null()) return true;
        if (!it->is_string()) return Fail("bad curve in " + where);
        std::string name = it->get<std::string>();
        if (name == "linear") {
            curve = {};
        } else if (name == "stepped") {
            curve.type = CurveType::Stepped;
        } else if (auto ease = EaseFromName(name)) {
            curve.type = CurveType::Eased;
            curve.ease = *ease;
        } else {
            return Fail("unknown curve: " + name + " in " + where);
        }
        return true;
    }

    // Appends keys with one channel, or two when `b` is not null, and raises `duration` to the
    // latest key time. `def` fills a channel the key leaves out: a scale key with only "x": 2
    // becomes a = 2, b = 1, so the other axis is not collapsed to 0.
    bool ReadKeys(const json& list, std::vector<TimelineKey>& keys, const char* a, const char* b, float def,
                  const std::string& where, float& duration) {
        if (!list.is_array()) return Fail("bad keys in " + where);
        for (const json& k : list) {
            if (!k.is_object()) return Fail("bad key in " + where);
            TimelineKey key;
            key.time = Time(k, where);
            key.a = Num(k, a, def, where);
            if (b) key.b = Num(k, b, def, where);
            if (!ok_ || !ReadCurve(k, key.curve, where)) return false;
            // Equal times are allowed, a step back is not: 0.5 then 0.5 passes, 0.5 then 0.4
            // fails. A missing time counts as 0, so it fails after any key later than 0.
            if (!keys.empty() && key.time < keys.back().time) return Fail("keys out of order in " + where);
            duration = std::max(duration, key.time);
            keys.push_back(key);
        }
        return true;
    }

    bool Animations(const json& root) {
        const json* anims = Member(root, "animations", json::value_t::object);
        if (!ok_) return false;
        if (!anims) return true;
        // The json library keeps object members sorted by key, so animations are stored in name
        // order rather than file order. A name can occur only once in the parsed object, which is
        // why there is no duplicate test here.
        for (auto& [animName, a] : anims->items()) {
            if (!a.is_object()) return Fail("bad animation " + animName);
            Animation anim;
            anim.name = animName;
            const json* bones = Member(a, "bones", json::value_t::object);
            if (!ok_) return false;
            if (bones) {
                for (auto& [boneName, timelines] : bones->items()) {
                    BoneTimeline tl;
                    tl.bone = d_.FindBoneIndex(boneName);
                    if (tl.bone < 0) return Fail("bone not found: " + boneName);
                    if (!timelines.is_object()) return Fail("bad timelines for bone " + boneName);
                    std::string where = animName + "/" + boneName;
                    for (auto& [kind, keys] : timelines.items()) {
                        bool read = true;
                        // Rotation has the single channel "angle"; the null `b` tells ReadKeys to
                        // skip the second.
                        if (kind == "rotate")
                            read = ReadKeys(keys, tl.rotate, "angle", nullptr, 0, where + "/rotate",
                                            anim.duration);
                        else if (kind == "translate")
                            read = ReadKeys(keys, tl.translate, "x", "y", 0, where + "/translate",
                                            anim.duration);
                        else if (kind == "scale")
                            read = ReadKeys(keys, tl.scale, "x", "y", 1, where + "/scale", anim.duration);
                        else
                            return Fail("unknown timeline: " + kind + " in " + where);
                        if (!read) return false;
                    }
                    anim.bones.push_back(std::move(tl));
                }
            }
            const json* events = Member(a, "events", json::value_t::array);
            if (!ok_) return false;
            if (events) {
                for (const json& e : *events) {
                    if (!e.is_object()) return Fail("bad event in " + animName);
                    Event ev;
                    ev.name = Str(e, "name", "");
                    if (ev.name.empty()) return Fail("event without a name in " + animName);
                    ev.time = Time(e, "event " + animName + "/" + ev.name);
                    ev.intValue = Int(e, "int", "event " + animName + "/" + ev.name);
                    ev.floatValue = Num(e, "float", 0, "event " + animName + "/" + ev.name);
                    ev.stringValue = Str(e, "string", "");
                    if (!ok_) return false;
                    // Events extend the animation as keys do: with the last key at 1.0 and an
                    // event at 1.5, the duration is 1.5.
                    anim.duration = std::max(anim.duration, ev.time);
                    anim.events.push_back(std::move(ev));
                }
                // Events may be listed in any order, unlike keys. The stable sort keeps file order
                // among events at the same time.
                std::stable_sort(anim.events.begin(), anim.events.end(),
                                 [](const Event& x, const Event& y) { return x.time < y.time; });
            }
            d_.animations.push_back(std::move(anim));
        }
        return true;
    }

    SkeletonData& d_;
    // Not owned, and may be null, in which case attachments get no sprite.
    Resources* sprites_;
    bool ok_ = true;
    std::set<std::string> warned_;
};

namespace {

// Common exit for failures: logs the message with its source, copies the bare message to `error`
// if given, and returns null for the caller to pass on.
std::shared_ptr<SkeletonData> Failed(const std::string& what, const std::string& message,
                                     std::string* error) {
    Log::Error("SKELETON: cannot load " + what + ": " + message);
    if (error) *error = message;
    return nullptr;
}

std::shared_ptr<SkeletonData> Parse(const std::string& jsonText, Resources* sprites, const std::string& what,
                                    std::string* error) {
    if (error) error->clear();
    // The false argument turns off parse exceptions, so malformed text yields a discarded value,
    // tested next.
    json root = json::parse(jsonText, nullptr, false);
    if (root.is_discarded()) return Failed(what.empty() ? "skeleton" : what, "bad skeleton json", error);
    auto data = std::make_shared<SkeletonData>();
    SkeletonDataLoader loader(*data, sprites);
    // Evaluated only when a failure is reported, by which time Read may have filled in the name.
    // Text without a path is then reported as "skeleton hero" for a document named hero, or plain
    // "skeleton" if no name was read.
    auto label = [&] {
        return !what.empty() ? what : data->name.empty() ? "skeleton" : "skeleton " + data->name;
    };
    // Values of the wrong shape deep inside valid JSON may throw from the json library;
    // they are bad input like any other.
    try {
        // On failure the partly filled data is released with the shared_ptr and never reaches the
        // caller.
        if (!loader.Read(root)) return Failed(label(), loader.error, error);
    } catch (const std::exception& e) {
        return Failed(label(), std::string("bad skeleton json: ") + e.what(), error);
    }
    return data;
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::LoadJson(const std::string& jsonText, Resources* sprites,
                                                     std::string* error) {
    return Parse(jsonText, sprites, {}, error);
}

std::shared_ptr<SkeletonData> SkeletonData::LoadFile(const std::string& path, Resources* sprites,
                                                     std::string* error) {
    std::string text, why;
    if (!ReadRegularFile(path, text, &why)) return Failed(path, "cannot read file: " + why, error);
    return Parse(text, sprites, path, error);
}

std::shared_ptr<SkeletonData> SkeletonData::Load(const std::string& source, Resources* sprites,
                                                 std::string* error) {
    // Leading whitespace is skipped, so indented JSON text is still recognised. Anything else,
    // including an empty string or text starting with '[', is taken as a path.
    size_t first = source.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && source[first] == '{') return LoadJson(source, sprites, error);
    return LoadFile(source, sprites, error);
}

// The pointer refers into `bones` and is invalidated if that vector reallocates.
const BoneData* SkeletonData::FindBone(std::string_view name) const {
    int i = FindBoneIndex(name);
    return i < 0 ? nullptr : &bones[static_cast<size_t>(i)];
}

// A linear search by name, returning -1 when nothing matches. The loader relies on that to detect
// both duplicates and unknown references.
int SkeletonData::FindBoneIndex(std::string_view name) const {
    for (const BoneData& b : bones)
        if (b.name == name) return b.index;
    return -1;
}

const SlotData* SkeletonData::FindSlot(std::string_view name) const {
    int i = FindSlotIndex(name);
    return i < 0 ? nullptr : &slots[static_cast<size_t>(i)];
}

int SkeletonData::FindSlotIndex(std::string_view name) const {
    for (const SlotData& s : slots)
        if (s.name == name) return s.index;
    return -1;
}

// The skin stays owned by `skins`; the plain pointer does not keep it alive.
Skin* SkeletonData::FindSkin(std::string_view name) const {
    for (auto& s : skins)
        if (s->name() == name) return s.get();
    return nullptr;
}

// The pointer refers into `animations`, so adding animations afterwards may invalidate it.
const Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const Animation& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

}  // namespace zv
