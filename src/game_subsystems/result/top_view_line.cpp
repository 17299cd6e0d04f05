/*
 * Places the marker for a count and ignores counts not above the last one until ResetData lowers
 * current to 0.
 */
#include "result/top_view_line.h"

#include <algorithm>

#include "core/number_extensions.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace zevora {

void TopViewLine::SetTopViewCurrent(int _topView, float _ratio) {
    if (_topView <= current) return;
    current = _topView;
    if (textTopView) textTopView->SetText(NumberExtensions::numberFormat(_topView));
    if (rect) {
        // With ends at -300 and 300 a ratio of 0.25 gives -150; std::clamp needs ordered bounds,
        // hence the min and max.
        float x = minPosX + (maxPosX - minPosX) * _ratio;
        rect->rect().anchoredPosition.x =
            std::clamp(x, std::min(minPosX, maxPosX), std::max(minPosX, maxPosX));
    }
}

}  // namespace zevora
