/*
 * Chooses a template for the requested character and instantiates it under the given parent.
 * Choice and fallback both happen in createCharacter(), which uses the templates that describe()
 * exposes as fields, so only the first template is essential.
 */
#include "game/player/CharacterFactoryScript.h"

#include "engine/content/Instantiator.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "game/core/Helper.h"

using Skyling::Model::PlayerEnum;

void CharacterFactoryScript::describe(Engine::Fields& fields) {
    fields.field("char1Template", char1Template);
    fields.field("char2Template", char2Template);
    fields.field("char3Template", char3Template);
    fields.field("char4Template", char4Template);
    fields.field("char5Template", char5Template);
    fields.field("char6Template", char6Template);
    fields.field("char7Template", char7Template);
    fields.field("char8Template", char8Template);
    fields.field("char9Template", char9Template);
}

Engine::Node* CharacterFactoryScript::createCharacter(PlayerEnum playerEnum, Engine::Node* parent) {
    // The order must follow the enum's numeric values, because the value is used directly as the
    // index.
    const Engine::TemplateRef* const templates[] = {&char1Template, &char2Template, &char3Template,
                                                    &char4Template, &char5Template, &char6Template,
                                                    &char7Template, &char8Template, &char9Template};
    // Char1 .. Char9 are 0 .. 8; None and anything else is the first character.
    const auto index = static_cast<int32_t>(playerEnum);
    // Value 8 picks char9Template; 9 or -1 would fall outside the array and so takes the first
    // template.
    const Engine::TemplateRef* chosen = index >= 0 && index < 9 ? templates[index] : &char1Template;
    // A character whose model is not set yet shows as the first one.
    if (!*chosen) chosen = &char1Template;
    // Reached with an empty choice only when char1Template is empty too. The caller gets nullptr
    // and must check for it.
    if (!*chosen || !parent) {
        Helper::Log("CharacterFactoryScript on \"" + node()->name() + "\" cannot make " +
                    std::string(Skyling::Model::toString(playerEnum)) +
                    (parent ? ": char1Template is not set" : ": no parent node given"));
        return nullptr;
    }

    Engine::Node* character = Engine::instantiate(*chosen, parent);
    // Puts the model exactly at the parent's origin, whatever position its template had.
    character->setLocalPosition(glm::vec3(0.0f));
    return character;
}
