/*
 * Fills the caller's registry with the UI component classes, pairing each class with a string
 * name.
 */
#include "engine/runtime/UiTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiOpenAnimation.h"
#include "engine/ui/UiPulseAnimation.h"
#include "engine/ui/UiRawImage.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"

namespace Engine {

void registerUiTypes(TypeRegistry& types) {
    // The strings stand apart from the class identifiers: renaming a class in code leaves its
    // registered name unchanged, and a new UI component needs its own line here.
    types.add<Canvas>("Canvas");
    types.add<RectTransform>("RectTransform");
    types.add<UiText>("UiText");
    types.add<UiImage>("UiImage");
    types.add<UiRawImage>("UiRawImage");
    types.add<UiButton>("UiButton");
    types.add<UiSlider>("UiSlider");
    types.add<ScrollSnap>("ScrollSnap");
    types.add<UiOpenAnimation>("UiOpenAnimation");
    types.add<UiPulseAnimation>("UiPulseAnimation");
}

}  // namespace Engine
