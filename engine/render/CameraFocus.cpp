#include "engine/render/CameraFocus.h"

#include "engine/scene/Fields.h"

#include <algorithm>

namespace Engine {

namespace {
std::vector<CameraFocus*>& enabledFoci() {
    static std::vector<CameraFocus*> foci;
    return foci;
}
}  // namespace

CameraFocus::~CameraFocus() {
    onDisable();
}

void CameraFocus::describe(Fields& f) {
    f.field("offset", offset);
    f.field("radius", radius);
}

void CameraFocus::onEnable() {
    enabledFoci().push_back(this);
}

void CameraFocus::onDisable() {
    auto& foci = enabledFoci();
    foci.erase(std::remove(foci.begin(), foci.end(), this), foci.end());
}

glm::vec3 CameraFocus::worldPoint() const {
    return node()->position() + offset;
}

const std::vector<CameraFocus*>& CameraFocus::all() {
    return enabledFoci();
}

}  // namespace Engine
