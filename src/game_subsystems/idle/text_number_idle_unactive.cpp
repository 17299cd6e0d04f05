/*
 * Finds the text on its own object at wake and, on request, writes the manager's waiting count
 * into it, or 0 without a manager.
 */
#include "idle/text_number_idle_unactive.h"

#include <string>

#include "idle/orlu_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace zevora {

void TextNumberIdleUnActive::Awake() {
    text = object().Get<zv::Text>();
}

void TextNumberIdleUnActive::UpdateText() {
    if (!text) return;
    OrluManager* orlu = OrluManager::Instance();
    text->SetText(std::to_string(orlu ? orlu->GetNumberCharacterUnactive() : 0));
}

}  // namespace zevora
