#include "engine/render/CameraFocus.h"

#include "engine/core/Context.h"
#include "engine/scene/Fields.h"

#include <algorithm>

namespace Engine {

namespace {
// Kept in the engine context: a process-wide list would die at exit before
// scenes that are torn down later still take their foci out of it.
struct EnabledFoci {
    std::vector<CameraFocus*> list;
};
std::vector<CameraFocus*>& enabledFoci() {
    return Context::current().get<EnabledFoci>().list;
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
    if (!Context::exists()) return;
    EnabledFoci* foci = Context::current().find<EnabledFoci>();
    if (!foci) return;
    foci->list.erase(std::remove(foci->list.begin(), foci->list.end(), this), foci->list.end());
}

glm::vec3 CameraFocus::worldPoint() const {
    return node()->position() + offset;
}

const std::vector<CameraFocus*>& CameraFocus::all() {
    return enabledFoci();
}

}  // namespace Engine
