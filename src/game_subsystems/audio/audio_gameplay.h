// The level music, as the tuned settings pick it.
#pragma once

#include "content/so_data_sound.h"

namespace zevora {

ClipRef AudioGameplayClip();

}  // namespace zevora
