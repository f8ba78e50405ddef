#pragma once

#include "game/core/LevelState.h"
#include "game/core/Player.h"
#include "game/core/UserOption.h"
#include "game/framework/settings/GameSettings.h"

namespace Skyling::Model {

// The state a scene's services, handlers and views share. Each scene makes
// one and owns it; the others hold a reference to that one instance. The
// player record and the settings are held by value, so they live and die with
// the model (the player record is constructed first, as declared).
struct GameModel {
    GameModel() = default;
    // Not copyable: a copy would quietly stop being the shared instance.
    GameModel(const GameModel&) = delete;
    GameModel& operator=(const GameModel&) = delete;

    LevelState levelState = LevelState::LevelLoaded;
    bool askedToRate = false;
    UserOption userOption = UserOption::None;
    Player player;
    GameFramework::SettingsStore::GameSettings gameSettings;
};

}  // namespace Skyling::Model
