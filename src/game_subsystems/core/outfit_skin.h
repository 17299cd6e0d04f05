// Turns a look into a skeleton skin: the part skins of hair, face, shoe, accessory, skirt
// ("Pant/") and shirt, in that order, combined into one "new-skin" (a later part wins a
// shared slot). Used by the play-screen model, the result model and the idle dancers.
#pragma once

#include <string>

#include "content/data_character.h"

namespace zv {
class SkeletonGraphic;
}

namespace zevora {

// "Hair/12", "Pant/5", ...; the skin folder of a kind, whatever the id.
std::string PartSkinName(Kind kind, int id);

// Dresses the skeleton: sets the composed skin, resets the slots to the setup pose and
// applies the animation state once, so the change shows this frame. An id of 0 (kind not
// picked yet) adds nothing; a part skin the data does not have is skipped with one warning
// per name, so the base body shows in its place.
void DressSkeleton(zv::SkeletonGraphic& graphic, const DataCharacter& data);

}  // namespace zevora
