/*
 * Sets up what the engine must know about the game before its content is used: the component types
 * by name, and the pairs of physics layers that may touch. Both functions only fill the object
 * they are given and keep no state of their own.
 */
#include "game/GameTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/runtime/UiTypes.h"
#include "game/balloons/BalloonTypes.h"
#include "game/core/GameConstants.h"
#include "game/core/GameManagerScript.h"
#include "game/core/GuiDebugConsole.h"
#include "game/core/StartupManagerScript.h"
#include "game/framework/effects/EffectTypes.h"
#include "game/hazards/HazardTypes.h"
#include "game/level/PlatformScript.h"
#include "game/player/PlayerTypes.h"
#include "game/views/ViewTypes.h"
#include "game/views/shop/ShopTypes.h"
#include "game/visuals/VisualTypes.h"

void registerGameTypes(Engine::TypeRegistry& types) {
    registerEngineTypes(types);
    Engine::registerUiTypes(types);
    registerPlayerTypes(types);
    registerBalloonTypes(types);
    registerHazardTypes(types);
    registerVisualTypes(types);
    registerEffectTypes(types);
    registerViewTypes(types);
    registerShopTypes(types);
    // The string is the name that content uses for the type, so renaming a class need not change
    // it, while changing the string breaks content that names it.
    types.add<GameManagerScript>("GameManagerScript");
    types.add<GuiDebugConsole>("GuiDebugConsole");
    types.add<StartupManagerScript>("StartupManagerScript");
    types.add<PlatformScript>("PlatformScript");
}

void configureGameLayers(Engine::LayerMatrix& layers) {
    using G = GameConstants;
    // Clears every pair first, whatever the matrix held, so that only the pairs set below meet.
    // Run after them, this loop would erase them.
    for (int a = 0; a < Engine::LayerMatrix::LAYERS; ++a)
        for (int b = a; b < Engine::LayerMatrix::LAYERS; ++b) layers.setCollide(a, b, false);
    // The character meets pick-ups, hazards' triggers, walls and the level end;
    // balloons meet spikes.
    for (int other : {G::BALLON_LAYER, G::GEM_LAYER, G::WALL_ENEMY_LAYER, G::CUBES_ENEMY_LAYER,
                      G::FANS_ENEMY_LAYER, G::LEVEL_COMPLETED_LAYER})
        layers.setCollide(G::PLAYER_LAYER, other, true);
    // No pair here joins the player to the spike layer: spike contacts reach the game through the
    // balloons.
    layers.setCollide(G::BALLON_LAYER, G::SPIKE_ENEMY_LAYER, true);
}
