/*
 * Converts clothing kinds to text and back; KindFromName compares against KindName's own output,
 * so both directions share one set of names.
 */
#include "content/kind.h"

namespace zevora {

std::string KindName(Kind kind) {
    switch (kind) {
        case Kind::hair:
            return "hair";
        case Kind::shirt:
            return "shirt";
        case Kind::skirt:
            return "skirt";
        case Kind::accessory:
            return "accessory";
        case Kind::shoe:
            return "shoe";
        case Kind::face:
            return "face";
    }
    // Reached only by a value outside the enum: a cast 9 becomes "9".
    return std::to_string(static_cast<int32_t>(kind));
}

std::optional<Kind> KindFromName(std::string_view name) {
    for (Kind k : kAllKinds)
        if (KindName(k) == name) return k;
    return std::nullopt;
}

bool IsValidKind(Kind kind) {
    auto v = static_cast<int32_t>(kind);
    return v >= 0 && v <= 5;
}

}  // namespace zevora
