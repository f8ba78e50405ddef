#pragma once

namespace GameFramework::Views {

// Marker for what a view is filled from; each view has its own data class.
class UIViewData {
public:
    virtual ~UIViewData() = default;
};

}  // namespace GameFramework::Views
