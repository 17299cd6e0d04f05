/*
 * Turns a sprite, or a plain colour when there is none, into quads or a triangle fan in a draw
 * list. Populate first fits the rectangle to the sprite's aspect, then picks a shape from the type
 * and fill settings. Texture coordinates are worked out against that whole fitted rectangle, so a
 * partial fill cuts the sprite off instead of squeezing it. Points stay in local space until the
 * final step, where the context's matrix takes them to the canvas.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene/scene_object.h"

namespace zv {

namespace {

constexpr float kPi = 3.14159265358979f;

struct UvRect {
    float u0 = 0, v0 = 1, u1 = 1, v1 = 0;  // v0 at the bottom edge (texture rows run down)
};

UvRect spriteUv(const Sprite* s) {
    if (!s || !s->texture || s->texture->width <= 0 || s->texture->height <= 0) return {};
    float w = static_cast<float>(s->texture->width), h = static_cast<float>(s->texture->height);
    // Region y counts down from the top of the texture, so the bottom edge is y + h. A region at
    // (50, 20) sized 100 x 40 in a 200 x 100 texture gives u 0.25 to 0.75 and v 0.6 at the bottom
    // to 0.2 at the top.
    return {s->region.x / w, (s->region.y + s->region.h) / h, (s->region.x + s->region.w) / w,
            s->region.y / h};
}

// UV of a point of the drawn rectangle (the sprite is mapped linearly onto it).
Vec2 uvAt(const Rect& r, const UvRect& uv, Vec2 p) {
    float tx = r.w != 0 ? (p.x - r.x) / r.w : 0;
    float ty = r.h != 0 ? (p.y - r.y) / r.h : 0;
    return {lerp(uv.u0, uv.u1, tx), lerp(uv.v0, uv.v1, ty)};
}

// Where a ray from the rectangle's centre at `deg` leaves the rectangle.
Vec2 boundaryPoint(const Rect& r, float deg) {
    float rad = deg * kPi / 180.f;
    float dx = std::cos(rad), dy = std::sin(rad);
    float hw = r.w / 2, hh = r.h / 2;
    // Distance along the ray to the vertical sides; a ray nearly parallel to them gets a huge
    // value, so the other pair of sides decides. In a 200 x 100 rectangle at 0 degrees, tx is 100
    // and ty is 1e30, which lands on the right edge.
    float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f;
    float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f;
    float t = std::min(tx, ty);
    Vec2 c = r.center();
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.f, 1.f);
}

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform& rt = rect();
    Vec2 ps = rt.parentSize();
    // The size is the anchor span times the parent size plus sizeDelta, so the span is taken off
    // first. A sprite 64 wide under a 200 wide parent with anchors 0 to 1 needs a sizeDelta.x of
    // -136.
    rt.sizeDelta = {sprite->width() - ps.x * (rt.anchorMax.x - rt.anchorMin.x),
                    sprite->height() - ps.y * (rt.anchorMax.y - rt.anchorMin.y)};
}

Rect Image::drawRect(const Rect& r) const {
    if (!preserveAspect || !sprite || sprite->width() <= 0 || sprite->height() <= 0 || r.w <= 0 || r.h <= 0)
        return r;
    float spriteAspect = sprite->width() / sprite->height();
    float rectAspect = r.w / r.h;
    Rect out = r;
    // A sprite wider than the rectangle keeps the full width and loses height, otherwise the
    // reverse. A 200 x 100 sprite in a 100 x 100 rectangle becomes 100 x 50, moved up by 25.
    if (spriteAspect > rectAspect) {
        out.h = r.w / spriteAspect;
        out.y = r.y + (r.h - out.h) / 2;
    } else {
        out.w = r.h * spriteAspect;
        out.x = r.x + (r.w - out.w) / 2;
    }
    return out;
}

void Image::Populate(DrawList& out, const GraphicContext& ctx) {
    Color c = vertexColor(ctx);
    if (c.a <= 0) return;
    const std::shared_ptr<Texture> noTexture;
    const std::shared_ptr<Texture>& tex = sprite ? sprite->texture : noTexture;
    Rect r = drawRect(ctx.localRect);
    UvRect uv = spriteUv(sprite.get());
    const Affine2& m = ctx.localToCanvas;

    auto quad = [&](Rect q) {
        Vec2 local[4] = {{q.x, q.y}, {q.x, q.y + q.h}, {q.x + q.w, q.y + q.h}, {q.x + q.w, q.y}};
        Vec2 corners[4], uvs[4];
        for (int i = 0; i < 4; ++i) {
            corners[i] = m.apply(local[i]);
            uvs[i] = uvAt(r, uv, local[i]);
        }
        out.AddQuad(tex, corners, uvs, c);
    };

    if (type == Type::Simple) {
        quad(r);
        return;
    }
    // Clamped here too, because fillAmount is a public field that can be set without
    // SetFillAmount.
    float f = std::clamp(fillAmount, 0.f, 1.f);
    if (f <= 0) return;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            Rect q = r;
            q.w = r.w * f;
            if (fillOrigin == 1) q.x = r.x + r.w - q.w;
            quad(q);
            return;
        }
        case FillMethod::Vertical: {
            Rect q = r;
            q.h = r.h * f;
            if (fillOrigin == 1) q.y = r.y + r.h - q.h;
            quad(q);
            return;
        }
        case FillMethod::Radial360: {
            // A full turn would start and end at the same rim point, so a plain quad replaces the
            // fan.
            if (f >= 1) {
                quad(r);
                return;
            }
            static constexpr float kOriginAngle[4] = {-90, 0, 90, 180};
            float start = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
            // Angles grow counter-clockwise, so a clockwise sweep is negative. Origin 0 at a
            // quarter fill runs from -90 to -180, from the bottom edge to the left one.
            float sweep = 360.f * f * (fillClockwise ? -1.f : 1.f);
            float end = start + sweep;
            // Angles of the fan's rim: start, every rectangle corner passed, end.
            float cornerDeg = std::atan2(r.h, r.w) * 180.f / kPi;
            float corners[4] = {cornerDeg, 180 - cornerDeg, 180 + cornerDeg, 360 - cornerDeg};
            std::vector<float> angles{start};
            float lo = std::min(start, end), hi = std::max(start, end);
            std::vector<float> inner;
            for (int k = -2; k <= 2; ++k)
                for (float cd : corners) {
                    // The sweep can reach from -450 to 540 degrees, so each corner is tried at
                    // several whole turns. The strict comparison leaves out a corner that
                    // coincides with the start or end, which are added separately.
                    float a = cd + 360.f * static_cast<float>(k);
                    if (a > lo && a < hi) inner.push_back(a);
                }
            std::sort(inner.begin(), inner.end());
            // Rim points must follow the sweep, or the triangles would overlap. In a square, the
            // quarter fill above yields -90, -135, -180.
            if (sweep < 0) std::reverse(inner.begin(), inner.end());
            angles.insert(angles.end(), inner.begin(), inner.end());
            angles.push_back(end);

            std::vector<Vertex> verts;
            std::vector<uint32_t> idx;
            Vec2 centre = r.center();
            verts.push_back({m.apply(centre), c, uvAt(r, uv, centre)});
            for (float a : angles) {
                Vec2 p = boundaryPoint(r, a);
                verts.push_back({m.apply(p), c, uvAt(r, uv, p)});
            }
            // Vertex 0 is the centre, and each triangle joins it to two neighbouring rim points;
            // three rim points make two triangles.
            for (uint32_t i = 1; i + 1 < verts.size(); ++i) {
                idx.push_back(0);
                idx.push_back(i);
                idx.push_back(i + 1);
            }
            out.AddTriangles(tex, verts.data(), verts.size(), idx.data(), idx.size());
            return;
        }
    }
}

}  // namespace zv
