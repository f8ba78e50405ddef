/*
 * Adds ten view and UI behaviour classes to the engine's type registry in one call, each under a
 * string that equals its class name without the namespace.
 */
#include "game/views/ViewTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/views/DragHintScript.h"
#include "game/views/GdprViewScript.h"
#include "game/views/HomeViewScript.h"
#include "game/views/LevelCompletedViewScript.h"
#include "game/views/LevelFailedViewScript.h"
#include "game/views/LevelProgressViewScript.h"
#include "game/views/RateViewScript.h"
#include "game/views/RectTransformRotation.h"
#include "game/views/SafeAreaScript.h"
#include "game/views/ScoreViewScript.h"

void registerViewTypes(Engine::TypeRegistry& types) {
    using namespace Skyling::Views;
    // Each string is written out by hand, so renaming a class does not change it. The template
    // argument and the string on a line have to be kept in step.
    types.add<HomeViewScript>("HomeViewScript");
    types.add<ScoreViewScript>("ScoreViewScript");
    types.add<LevelProgressViewScript>("LevelProgressViewScript");
    types.add<DragHintScript>("DragHintScript");
    types.add<LevelCompletedViewScript>("LevelCompletedViewScript");
    types.add<LevelFailedViewScript>("LevelFailedViewScript");
    types.add<GdprViewScript>("GdprViewScript");
    types.add<RateViewScript>("RateViewScript");
    types.add<RectTransformRotation>("RectTransformRotation");
    types.add<SafeAreaScript>("SafeAreaScript");
    // The start-up scene's manager, which is there to show the consent view.
}
