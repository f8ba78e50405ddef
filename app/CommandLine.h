#pragma once

#include "app/RunOptions.h"

#include <string>

// Parses the command line. On a bad argument, returns false with a message.
bool parseCommandLine(int argc, char** argv, RunOptions& options, std::string& message, bool& helpShown);
