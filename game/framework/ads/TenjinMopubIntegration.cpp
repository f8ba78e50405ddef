/*
 * Defines an impression hook that ignores its callback, and its flag, initially false.
 */
#include "game/framework/ads/TenjinMopubIntegration.h"

bool TenjinMopubIntegration::_subscribed = false;

void TenjinMopubIntegration::ListenForImpressions(
    const std::function<void(const std::string&)>& /*callback*/) {}
