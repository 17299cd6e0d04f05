// Damaged rectangles cut into pieces that cover each pixel once.
#include "platform/render/disjoint_rects.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

// Rectangles given to coverage must lie within 0..40 on both axes, since it checks no bounds: a
// column past 39 would be counted in the next row, and a row past 39 would write beyond the
// vector.
constexpr int kSide = 40;

// How many of `rects` cover each pixel of a kSide x kSide grid.
std::vector<int> coverage(const std::vector<PixelRect>& rects) {
    std::vector<int> count(kSide * kSide, 0);
    for (const PixelRect& r : rects)
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) ++count[y * kSide + x];
    return count;
}

TEST(DisjointPieces, CoverTheSamePixelsEachOnce) {
    struct Case {
        const char* what;
        std::vector<PixelRect> rects;
    };
    const Case cases[] = {
        {"apart", {{0, 0, 5, 5}, {10, 10, 5, 5}}},
        {"edges touching", {{0, 0, 5, 5}, {5, 0, 5, 5}}},
        {"corner overlap", {{0, 0, 10, 10}, {5, 5, 10, 10}}},
        {"one inside the other", {{2, 2, 4, 4}, {0, 0, 10, 10}}},
        {"the same twice", {{3, 3, 7, 7}, {3, 3, 7, 7}}},
        {"a cross", {{10, 0, 5, 30}, {0, 10, 30, 5}}},
        {"a chain of three", {{0, 0, 12, 12}, {8, 8, 12, 12}, {4, 16, 12, 12}}},
        {"empty ones", {{0, 0, 0, 9}, {1, 1, 4, 4}, {2, 2, 3, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<PixelRect> pieces = DisjointPieces(c.rects);
        // Overlap shows as a count above one: in the corner overlap case pixel 5,5 counts 2 before
        // and must count 1 after, while pixel 12,2 counts 0 in both.
        const std::vector<int> before = coverage(c.rects), after = coverage(pieces);
        for (size_t i = 0; i < before.size(); ++i) {
            ASSERT_EQ(after[i], before[i] > 0 ? 1 : 0) << "pixel " << i % kSide << "," << i / kSide;
        }
        // An empty piece adds nothing to the counts, so it needs a check of its own.
        for (const PixelRect& p : pieces) EXPECT_GT(p.area(), 0);
    }
}

TEST(DisjointPieces, RectanglesThatDoNotOverlapStayAsTheyAre) {
    // The first two share the edge x = 5 but no pixel, so they must not be merged or cut; the
    // order is compared too.
    const std::vector<PixelRect> rects = {{0, 0, 5, 5}, {5, 0, 5, 5}, {0, 20, 30, 3}};
    EXPECT_EQ(DisjointPieces(rects), rects);
}

}  // namespace
}  // namespace zv
