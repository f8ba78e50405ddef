#pragma once

// Internal to the physics world: it derives from Bullet's broadphase
// interface, so Bullet's headers cannot stay out of this one.
#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include "engine/physics/BroadphaseTreeStats.h"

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
//
// New proxies for an empty layer, or beyond the first few since the last
// pair update, wait outside their tree until the next pair update or query:
// a layer that receives many at once (a scene's load) is then rebuilt in one
// top-down pass over the final boxes, O(n log n), instead of n inserts and
// n updates of leaves that were all created at the origin.
class LayeredBroadphase final : public btBroadphaseInterface {
public:
    static constexpr int LAYER_COUNT = 32;
    // Tree leaves are this much larger than the boxes, so that a small move
    // does not re-insert the leaf.
    static constexpr btScalar LEAF_MARGIN = btScalar(0.25);
    // A leaf that is left is placed again stretched ahead along its box's
    // last move, this many moves' worth (at most MAX_LEAD on an axis): the
    // cluster's balloons, moving together at the run's speed, then leave
    // their leaves every few steps instead of every other one.
    static constexpr btScalar LEAD_MOVES = btScalar(20);
    static constexpr btScalar MAX_LEAD = btScalar(3);
    static constexpr int BULK_MIN = BROADPHASE_BULK_MIN;

    const BroadphaseTreeStats& treeStats() const { return stats_; }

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
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return &pairs_; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return &pairs_; }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override;

    struct Proxy : btBroadphaseProxy {
        btDbvtNode* leaf = nullptr;
        int layer = 0;
        bool moved = false;     // since the last pair update
        int movedIndex = -1;    // in the moved list, or -1
        int pendingIndex = -1;  // in its layer's waiting list (not yet in the tree), or -1
        int pairCount = 0;      // pairs in the cache with this proxy
    };

private:
    // Bullet's collision world cleans a proxy's pairs before it destroys the
    // proxy, and its cache does that by walking every pair: tearing down a big
    // scene was quadratic. This one looks among the leaves near the proxy first.
    class PairCache final : public btHashedOverlappingPairCache {
    public:
        explicit PairCache(LayeredBroadphase& owner) : owner_(owner) {}
        void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

    private:
        LayeredBroadphase& owner_;
    };

    // Cleans (or removes) the pairs of the proxy with the leaves its leaf
    // meets; the number of pairs handled.
    int pairsNear(Proxy& proxy, bool remove, btDispatcher* dispatcher);
    void markMoved(Proxy& proxy);
    void unlist(std::vector<Proxy*>& list, int& index, int Proxy::*member);
    void dropStalePairs(btDispatcher* dispatcher);
    void findNewPairs();
    // Puts the waiting proxies into their trees.
    void placePending();
    void rebuildLayer(int layer, std::vector<Proxy*>& waiting);
    void removePairsOf(Proxy& proxy, btDispatcher* dispatcher);

    PairCache pairs_{*this};
    std::array<btDbvt, LAYER_COUNT> trees_;
    std::array<std::uint32_t, LAYER_COUNT> rows_{};
    std::uint32_t movedLayers_ = 0;
    bool rowsChanged_ = false;
    std::vector<Proxy*> moved_;
    std::array<std::vector<Proxy*>, LAYER_COUNT> pending_;
    std::uint32_t pendingLayers_ = 0;
    int insertedSinceUpdate_ = 0;
    std::vector<btDbvtNode*> buildScratch_;
    // Kept, so that dropping a proxy during a step allocates nothing.
    btAlignedObjectArray<const btDbvtNode*> nearStack_;
    BroadphaseTreeStats stats_;
    int proxyCount_ = 0;
    int nextUniqueId_ = 1;
};

}  // namespace Engine
