#include "platform/sdl/sdl_software_triangles.h"

#include <algorithm>
#include <cmath>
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

int SoftwareSplitsNeeded(const float* xy, const float* uv, const uint32_t* indices, size_t indexCount,
                         int texW, int texH) {
    int splits = 0;
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
        double p = product(xy, uv, indices + i, texW, texH);
        // Each quartering divides the area by four; the texels stay where they were.
        int need = 0;
        while (p > kLimit && need <= kMaxSoftwareSplits) {
            p /= 4.0;
            ++need;
        }
        if (need > kMaxSoftwareSplits) return -1;
        splits = std::max(splits, need);
    }
    return splits;
}

void SplitTriangles(const float* xy, const float* uv, const uint8_t* colors, const uint32_t* indices,
                    size_t indexCount, int splits, SoftwareGeometry& out) {
    std::vector<Corner> tris, next;
    tris.reserve(indexCount);
    for (size_t i = 0; i + 2 < indexCount; i += 3)
        for (int k = 0; k < 3; ++k) {
            const size_t j = indices[i + k];
            Corner c{xy[2 * j], xy[2 * j + 1], uv[2 * j], uv[2 * j + 1], {}};
            for (int n = 0; n < 4; ++n) c.c[n] = colors[4 * j + n];
            tris.push_back(c);
        }
    for (int s = 0; s < splits; ++s) {
        next.clear();
        next.reserve(tris.size() * 4);
        for (size_t i = 0; i < tris.size(); i += 3) {
            const Corner &a = tris[i], &b = tris[i + 1], &c = tris[i + 2];
            // The same winding as the whole, so SDL's edge rule treats the pieces alike.
            const Corner ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
            for (const Corner& q : {a, ab, ca, ab, b, bc, ca, bc, c, ab, bc, ca}) next.push_back(q);
        }
        tris.swap(next);
    }
    out.xy.resize(tris.size() * 2);
    out.uv.resize(tris.size() * 2);
    out.colors.resize(tris.size() * 4);
    out.indices.resize(tris.size());
    for (size_t i = 0; i < tris.size(); ++i) {
        const Corner& c = tris[i];
        out.xy[2 * i] = c.x;
        out.xy[2 * i + 1] = c.y;
        out.uv[2 * i] = std::clamp(c.u, 0.f, 1.f);
        out.uv[2 * i + 1] = std::clamp(c.v, 0.f, 1.f);
        for (int n = 0; n < 4; ++n) out.colors[4 * i + n] = static_cast<uint8_t>(std::lround(c.c[n]));
        out.indices[i] = static_cast<uint32_t>(i);
    }
}

}  // namespace zv::detail
