#pragma once

#include <functional>
#include <string>

// The hook the attribution SDK's package expects for ad-impression reports.
// The game never asks for them: the operation does nothing and the flag
// stays false.
class TenjinMopubIntegration {
public:
    static bool _subscribed;
    static void ListenForImpressions(const std::function<void(const std::string&)>& callback);
};
