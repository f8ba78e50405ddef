/*
 * Keeps one handler list for each rewarded-video event and passes an event on to its handlers in
 * the order they subscribed. A derived SDK calls the protected raise methods, which all go through
 * one template, and it can watch subscriptions through onHandlerAdded. The SDK in use is a pointer
 * held by the current context, so each context has its own choice.
 */
#include "engine/platform/AdMediationSdk.h"

#include <utility>

#include "engine/core/Context.h"
#include "engine/platform/LocalAdService.h"

namespace Engine {
namespace {

// The current context's SDK: an installed one, else the local service.
struct CurrentSdk {
    AdMediationSdk* installed = nullptr;
};

// By position, on a copy of each handler: a handler may subscribe another
// one while it runs, which can move the list.
template <class Handlers, class... Args>
void raise(const Handlers& handlers, const Args&... args) {
    // The size is read again on every pass, so a handler added to this list while the event runs
    // is called for the same event: with two handlers, of which the first adds a third, i goes 0,
    // 1, 2.
    for (size_t i = 0; i < handlers.size(); ++i) {
        auto handler = handlers[i];
        // The add methods take an empty function without complaint, and calling one would throw
        // std::bad_function_call.
        if (handler) handler(args...);
    }
}

}  // namespace

void AdMediationSdk::update(double /*deltaSeconds*/) {}

void AdMediationSdk::addRewardedVideoAdOpenedHandler(std::function<void()> handler) {
    // Stored before the hook runs, so an override of onHandlerAdded already finds the new handler
    // in handlerCount(). The other add methods keep this order.
    opened_.push_back(std::move(handler));
    onHandlerAdded(Event::Opened);
}
void AdMediationSdk::addRewardedVideoAdClosedHandler(std::function<void()> handler) {
    closed_.push_back(std::move(handler));
    onHandlerAdded(Event::Closed);
}
void AdMediationSdk::addRewardedVideoAvailabilityChangedHandler(std::function<void(bool)> handler) {
    availabilityChanged_.push_back(std::move(handler));
    onHandlerAdded(Event::AvailabilityChanged);
}
void AdMediationSdk::addRewardedVideoAdStartedHandler(std::function<void()> handler) {
    started_.push_back(std::move(handler));
    onHandlerAdded(Event::Started);
}
void AdMediationSdk::addRewardedVideoAdEndedHandler(std::function<void()> handler) {
    ended_.push_back(std::move(handler));
    onHandlerAdded(Event::Ended);
}
void AdMediationSdk::addRewardedVideoAdRewardedHandler(std::function<void(const std::string&)> handler) {
    rewarded_.push_back(std::move(handler));
    onHandlerAdded(Event::Rewarded);
}
void AdMediationSdk::addRewardedVideoAdShowFailedHandler(std::function<void(const ShowError&)> handler) {
    showFailed_.push_back(std::move(handler));
    onHandlerAdded(Event::ShowFailed);
}

void AdMediationSdk::onHandlerAdded(Event /*event*/) {}

void AdMediationSdk::raiseRewardedVideoAdOpened() {
    raise(opened_);
}
void AdMediationSdk::raiseRewardedVideoAdClosed() {
    raise(closed_);
}
void AdMediationSdk::raiseRewardedVideoAvailabilityChanged(bool available) {
    raise(availabilityChanged_, available);
}
void AdMediationSdk::raiseRewardedVideoAdStarted() {
    raise(started_);
}
void AdMediationSdk::raiseRewardedVideoAdEnded() {
    raise(ended_);
}
void AdMediationSdk::raiseRewardedVideoAdRewarded(const std::string& placement) {
    raise(rewarded_, placement);
}
void AdMediationSdk::raiseRewardedVideoAdShowFailed(const ShowError& error) {
    raise(showFailed_, error);
}

AdMediationSdk& AdMediationSdk::current() {
    AdMediationSdk* installed = Context::current().get<CurrentSdk>().installed;
    return installed ? *installed : LocalAdService::shared();
}

void AdMediationSdk::setCurrent(AdMediationSdk* sdk) {
    // Only the pointer is stored: the SDK replaced here is not deleted, and the handlers
    // subscribed to it are not carried over.
    Context::current().get<CurrentSdk>().installed = sdk;
}

}  // namespace Engine
