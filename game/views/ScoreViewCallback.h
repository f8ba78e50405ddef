#pragma once

namespace Skyling::Views {

// The coin counter reports nothing; it is opened without a callback.
class ScoreViewCallback {
public:
    virtual ~ScoreViewCallback() = default;
};

}  // namespace Skyling::Views
