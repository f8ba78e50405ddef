#pragma once

#include "app/BotLevelResult.h"

#include <string>
#include <vector>

class GameSession;

// Writes the state dump (JSON) of a run. Values that do not exist are null.
bool writeStateDump(GameSession& session, const std::vector<BotLevelResult>& bot, const std::string& file,
                    std::string& error);
std::string stateDumpText(GameSession& session, const std::vector<BotLevelResult>& bot);
