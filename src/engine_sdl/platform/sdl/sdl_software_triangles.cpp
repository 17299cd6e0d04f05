#include "platform/sdl/sdl_software_triangles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace zv::detail {

namespace {
// SDL keeps texel x area in an int; half of its range leaves room for the rounding of the
// pieces' corners to whole pixels (SDL truncates them), so a piece never ends up over it.
constexpr double kLimit = 1073741824.0;  // 2^30

// What SDL's software renderer multiplies: the largest texel coordinate of the triangle
// times its area as SDL measures it (corners truncated to whole pixels, in half pixels:
// four times the cross product). Both in doubles, so nothing overflows here.
double product(const float* xy, const float* uv, const uint32_t* tri, int texW, int texH) {
    double px[3], py[3], texel = 0;
    for (int k = 0; k < 3; ++k) {
        const float* p = xy + 2 * static_cast<size_t>(tri[k]);
        const float* t = uv + 2 * static_cast<size_t>(tri[k]);
        px[k] = std::trunc(static_cast<double>(p[0]));
        py[k] = std::trunc(static_cast<double>(p[1]));
        texel = std::max({texel, std::fabs(std::trunc(static_cast<double>(t[0]) * texW)),
                          std::fabs(std::trunc(static_cast<double>(t[1]) * texH))});
    }
    const double cross = (px[1] - px[0]) * (py[2] - py[0]) - (py[1] - py[0]) * (px[2] - px[0]);
    // At least 1 each: SDL's area is an int too, and must stay under the limit by itself.
    return std::max(texel, 1.0) * std::max(4.0 * std::fabs(cross), 1.0);
}

// SDL_SW_RenderGeometryRaw's own test, mirrored: SDL draws a triangle and the one before it
// as one rectangle (SDL_RenderCopy, which is right at any size) when they share two corners,
// stand upright and have one colour. Kept to the letter, so that exactly what SDL draws as
// triangles is measured and cut.
bool drawnAsRectangle(const uint32_t* prev, const uint32_t* cur, const float* xy, const uint8_t* colors) {
    const uint32_t k0 = cur[0], k1 = cur[1], k2 = cur[2];
    int shared = 0;
    for (int j = 0; j < 3; ++j)
        if (prev[j] == k0 || prev[j] == k1 || prev[j] == k2) ++shared;
    if (shared != 2) return false;
    auto X = [&](uint32_t k) { return xy[2 * static_cast<size_t>(k)]; };
    auto Y = [&](uint32_t k) { return xy[2 * static_cast<size_t>(k) + 1]; };
    const float x0 = X(k0), y0 = Y(k0), x1 = X(k1), y1 = Y(k1), x2 = X(k2), y2 = Y(k2);
    uint32_t a, b;
    if (x0 <= x1 && y0 <= y1)
        a = (x0 <= x2 && y0 <= y2) ? k0 : k2;
    else
        a = (x1 <= x2 && y1 <= y2) ? k1 : k2;
    if (x0 >= x1 && y0 >= y1)
        b = (x0 >= x2 && y0 >= y2) ? k0 : k2;
    else
        b = (x1 >= x2 && y1 >= y2) ? k1 : k2;
    const uint32_t c = (k0 != a && k0 != b) ? k0 : (k1 != a && k1 != b) ? k1 : k2;
    const uint32_t c2 = (prev[0] != a && prev[0] != b)   ? prev[0]
                        : (prev[1] != a && prev[1] != b) ? prev[1]
                                                         : prev[2];
    auto upright = [&](uint32_t third) {
        return (X(a) == X(third) && Y(b) == Y(third)) || (Y(a) == Y(third) && X(b) == X(third));
    };
    if (!upright(c) || !upright(c2)) return false;
    auto colour = [&](uint32_t k) {
        const uint8_t* p = colors + 4 * static_cast<size_t>(k);
        return static_cast<uint32_t>(p[0]) | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
    };
    return colour(a) == colour(b) && colour(a) == colour(c) && colour(a) == colour(c2);
}

// Walks a draw as SDL does: `piece(first, rectangle)` for each rectangle (two triangles from
// index `first`) or lone triangle, in drawing order.
template <typename F>
void walk(const float* xy, const uint8_t* colors, const uint32_t* indices, size_t indexCount, F piece) {
    size_t prev = SIZE_MAX;
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
        if (prev == SIZE_MAX) {
            prev = i;
        } else if (drawnAsRectangle(indices + prev, indices + i, xy, colors)) {
            piece(prev, true);
            prev = SIZE_MAX;
        } else {
            piece(prev, false);
            prev = i;
        }
    }
    if (prev != SIZE_MAX) piece(prev, false);
}

struct Corner {
    float x, y, u, v;
    float c[4];
};

Corner mid(const Corner& a, const Corner& b) {
    Corner m;
    m.x = (a.x + b.x) * 0.5f;
    m.y = (a.y + b.y) * 0.5f;
    m.u = (a.u + b.u) * 0.5f;
    m.v = (a.v + b.v) * 0.5f;
    for (int k = 0; k < 4; ++k) m.c[k] = (a.c[k] + b.c[k]) * 0.5f;
    return m;
}
}  // namespace

int SoftwareSplitsNeeded(const float* xy, const float* uv, const uint8_t* colors, const uint32_t* indices,
                         size_t indexCount, int texW, int texH) {
    int splits = 0;
    walk(xy, colors, indices, indexCount, [&](size_t first, bool rectangle) {
        if (rectangle || splits < 0) return;
        double p = product(xy, uv, indices + first, texW, texH);
        // Each quartering divides the area by four; the texels stay where they were.
        int need = 0;
        while (p > kLimit && need <= kMaxSoftwareSplits) {
            p /= 4.0;
            ++need;
        }
        splits = need > kMaxSoftwareSplits ? -1 : std::max(splits, need);
    });
    return splits;
}

void SplitTriangles(const float* xy, const float* uv, const uint8_t* colors, const uint32_t* indices,
                    size_t indexCount, int splits, SoftwareGeometry& out) {
    out.xy.clear();
    out.uv.clear();
    out.colors.clear();
    out.indices.clear();
    auto corner = [&](uint32_t j) {
        Corner c{xy[2 * j], xy[2 * j + 1], uv[2 * j], uv[2 * j + 1], {}};
        for (int n = 0; n < 4; ++n) c.c[n] = colors[4 * j + n];
        return c;
    };
    auto add = [&](const Corner& c) {
        out.xy.insert(out.xy.end(), {c.x, c.y});
        out.uv.insert(out.uv.end(), {std::clamp(c.u, 0.f, 1.f), std::clamp(c.v, 0.f, 1.f)});
        for (int n = 0; n < 4; ++n) out.colors.push_back(static_cast<uint8_t>(std::lround(c.c[n])));
        return static_cast<uint32_t>(out.xy.size() / 2 - 1);
    };
    std::vector<Corner> tris, next;
    walk(xy, colors, indices, indexCount, [&](size_t first, bool rectangle) {
        if (rectangle) {
            // As it was, with its shared corners, so SDL still sees the rectangle.
            uint32_t from[4] = {}, to[4] = {};
            int known = 0;
            for (size_t i = first; i < first + 6; ++i) {
                int k = 0;
                while (k < known && from[k] != indices[i]) ++k;
                if (k == known) {
                    from[known] = indices[i];
                    to[known++] = add(corner(indices[i]));
                }
                out.indices.push_back(to[k]);
            }
            return;
        }
        tris.clear();
        for (int k = 0; k < 3; ++k) tris.push_back(corner(indices[first + k]));
        for (int s = 0; s < splits; ++s) {
            next.clear();
            for (size_t i = 0; i < tris.size(); i += 3) {
                const Corner &a = tris[i], &b = tris[i + 1], &c = tris[i + 2];
                // The same winding as the whole, so SDL's edge rule treats the pieces alike.
                const Corner ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
                for (const Corner& q : {a, ab, ca, ab, b, bc, ca, bc, c, ab, bc, ca}) next.push_back(q);
            }
            tris.swap(next);
        }
        for (const Corner& c : tris) out.indices.push_back(add(c));
    });
}

}  // namespace zv::detail
