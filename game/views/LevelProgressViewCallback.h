#pragma once

namespace Skyling::Views {

// The progress view reports nothing; it is opened without a callback.
class LevelProgressViewCallback {
public:
    virtual ~LevelProgressViewCallback() = default;
};

}  // namespace Skyling::Views
