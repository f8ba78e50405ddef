/*
 * Adds the shop view and its preview platform to the type registry, each under its class name
 * without namespaces.
 */
#include "game/views/shop/ShopTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/views/shop/ShopPlatformScript.h"
#include "game/views/shop/ShopViewScript.h"

void registerShopTypes(Engine::TypeRegistry& types) {
    types.add<Skyling::Views::ShopView::ShopViewScript>("ShopViewScript");
    types.add<Skyling::Views::ShopView::ShopPlatformScript>("ShopPlatformScript");
}
