#pragma once

// Internal to the physics world: it derives from Bullet's broadphase
// interface, so Bullet's headers cannot stay out of this one.
#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <array>
#include <cstdint>
#include <vector>

namespace Engine {

// Broadphase with one bounding-volume tree per layer. Only pairs of layers
// that meet in the layer matrix are ever tested, and a pair of trees is only
// tested again when something in one of them moved: a packed group of movers
// on a layer that does not meet itself costs nothing among its own members.
// A pair exists exactly while the two bounding boxes overlap.
//
// The layer of a proxy is the second user index of its btCollisionObject,
// which the owner sets before adding the object to the collision world.
class LayeredBroadphase final : public btBroadphaseInterface {
public:
    static constexpr int LAYER_COUNT = 32;
    // Tree leaves are this much larger than the boxes, so that a small move
    // does not re-insert the leaf.
    static constexpr btScalar LEAF_MARGIN = btScalar(0.25);

    LayeredBroadphase();
    ~LayeredBroadphase() override;
    LayeredBroadphase(const LayeredBroadphase&) = delete;
    LayeredBroadphase& operator=(const LayeredBroadphase&) = delete;

    // Bit b of row a: layers a and b meet (the rows must be symmetric).
    // Pairs of layers that no longer meet go at the next pair update.
    void setLayerRows(const std::array<std::uint32_t, LAYER_COUNT>& rows);

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin, const btVector3& aabbMax) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return &pairs_; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return &pairs_; }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override;

    struct Proxy : btBroadphaseProxy {
        btDbvtNode* leaf = nullptr;
        int layer = 0;
        bool moved = false;  // since the last pair update
    };

private:
    void markMoved(Proxy& proxy);
    void dropStalePairs(btDispatcher* dispatcher);
    void findNewPairs();

    btHashedOverlappingPairCache pairs_;
    std::array<btDbvt, LAYER_COUNT> trees_;
    std::array<std::uint32_t, LAYER_COUNT> rows_{};
    std::uint32_t movedLayers_ = 0;
    bool rowsChanged_ = false;
    std::vector<Proxy*> moved_;
    int proxyCount_ = 0;
    int nextUniqueId_ = 1;
};

}  // namespace Engine
