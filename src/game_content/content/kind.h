// The six clothing kinds. Their value names double as text in resource names
// ("itemicon/hair_12") and on the kind list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zevora {

enum class Kind : int32_t {
    hair = 0,
    shirt = 1,
    skirt = 2,
    accessory = 3,
    shoe = 4,
    face = 5,
};

constexpr Kind kAllKinds[] = {Kind::hair, Kind::shirt, Kind::skirt, Kind::accessory, Kind::shoe, Kind::face};

// The value name ("hair", ...); an out-of-range value gives its number as text.
std::string KindName(Kind kind);
std::optional<Kind> KindFromName(std::string_view name);
bool IsValidKind(Kind kind);

}  // namespace zevora
