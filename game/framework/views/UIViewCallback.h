#pragma once

namespace GameFramework::Views {

// Marker for who a view reports to; the handler serving a view implements it
// and the view's own callback interface.
class UIViewCallback {
public:
    virtual ~UIViewCallback() = default;
};

}  // namespace GameFramework::Views
