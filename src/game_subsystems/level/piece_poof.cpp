/*
 * Finds where a part sits on a posed skeleton and plays two bursts there. The channel subscribed
 * in Awake passes a kind and an id to OnLanded, which gets the middle from PieceCentre in skeleton
 * units, scales it by the model's scale and moves both bursts to it. If the model, the skin or a
 * usable piece is missing, the chain ends early and nothing plays.
 */
#include "level/piece_poof.h"

#include <algorithm>
#include <limits>

#include "core/outfit_skin.h"
#include "platform/particles/particle_burst.h"
#include "platform/scene/scene_object.h"
#include "platform/skeleton/skeleton.h"
#include "platform/skeleton/skeleton_graphic.h"

namespace zevora {

std::optional<zv::Vec2> PieceCentre(const zv::Skeleton& skeleton, Kind kind, int id) {
    if (!skeleton.data()) return std::nullopt;
    const zv::Skin* skin = skeleton.data()->FindSkin(PartSkinName(kind, id));
    if (!skin) return std::nullopt;
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Bounds start inverted so that the first corner sets both ends. If no attachment is usable,
    // lo.x stays above hi.x, and the check after the loop returns nothing.
    zv::Vec2 lo{kInf, kInf}, hi{-kInf, -kInf};
    const auto& slots = skeleton.slots();
    const auto& bones = skeleton.bones();
    for (const auto& [key, attachment] : skin->entries()) {
        if (!attachment || key.first < 0 || static_cast<size_t>(key.first) >= slots.size()) continue;
        int boneIndex = slots[static_cast<size_t>(key.first)].bone;
        if (boneIndex < 0 || static_cast<size_t>(boneIndex) >= bones.size()) continue;
        const zv::Attachment& a = *attachment;
        // A corner is scaled, rotated and offset within the bone, then taken through the bone's
        // world transform. A 40 by 20 piece starts from corners at ±20 and ±10.
        zv::Affine2 m = bones[static_cast<size_t>(boneIndex)].world * zv::Affine2::translate({a.x, a.y}) *
                        zv::Affine2::rotateDegrees(a.rotation) * zv::Affine2::scale({a.scaleX, a.scaleY});
        float hw = a.width / 2, hh = a.height / 2;
        for (zv::Vec2 corner : {zv::Vec2{-hw, -hh}, zv::Vec2{-hw, hh}, zv::Vec2{hw, hh}, zv::Vec2{hw, -hh}}) {
            zv::Vec2 p = m.apply(corner);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    }
    if (lo.x > hi.x) return std::nullopt;
    return zv::Vec2{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
}

void PiecePoof::Awake() {
    if (so_chanel_selectOptionDone)
        _connections +=
            so_chanel_selectOptionDone->Subscribe([this](Kind kind, int id) { OnLanded(kind, id); }, this);
}

void PiecePoof::OnLanded(Kind kind, int id) {
    zv::SkeletonGraphic* model = skeletonCharacter.get();
    if (!model || !model->data()) return;
    std::optional<zv::Vec2> centre = PieceCentre(model->skeleton(), kind, id);
    if (!centre) return;
    // The bursts sit on children of the model's object, whose origin is the skeleton's.
    zv::Vec2 at{centre->x * model->scale, centre->y * model->scale};
    for (zv::ParticleBurst* burst : {poof.get(), sparkle.get()}) {
        if (!burst) continue;
        burst->object().rect().anchoredPosition = at;
        // Stopping first makes a burst still running from an earlier landing start over at the new
        // place.
        burst->Stop();
        burst->Play();
    }
}

}  // namespace zevora
