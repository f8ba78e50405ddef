#pragma once

#include "game/framework/views/UIViewData.h"

namespace Skyling::Views {

// The consent view needs nothing to show itself.
class GdprViewData final : public GameFramework::Views::UIViewData {};

}  // namespace Skyling::Views
