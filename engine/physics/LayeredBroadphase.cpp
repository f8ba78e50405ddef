#include "engine/physics/LayeredBroadphase.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <LinearMath/btAabbUtil2.h>
#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <new>

namespace Engine {
namespace {

using Proxy = LayeredBroadphase::Proxy;

Proxy& proxyOf(btBroadphaseProxy* proxy) { return *static_cast<Proxy*>(proxy); }
Proxy& proxyOf(const btDbvtNode* leaf) { return *static_cast<Proxy*>(leaf->data); }

bool boxesOverlap(const Proxy& a, const Proxy& b) {
    return TestAabbAgainstAabb2(a.m_aabbMin, a.m_aabbMax, b.m_aabbMin, b.m_aabbMax);
}

bool meet(const std::array<std::uint32_t, LayeredBroadphase::LAYER_COUNT>& rows, int a, int b) {
    return ((rows[static_cast<std::size_t>(a)] >> b) & 1u) != 0;
}

// Pairs whose boxes parted, or whose layers no longer meet.
struct StalePairs final : btOverlapCallback {
    const std::array<std::uint32_t, LayeredBroadphase::LAYER_COUNT>* rows = nullptr;
    bool checkLayers = false;

    bool processOverlap(btBroadphasePair& pair) override {
        const Proxy& a = proxyOf(pair.m_pProxy0);
        const Proxy& b = proxyOf(pair.m_pProxy1);
        if (checkLayers && !meet(*rows, a.layer, b.layer)) return true;
        if (!a.moved && !b.moved) return false;
        return !boxesOverlap(a, b);
    }
};

// Leaves of two trees (or one tree with itself) whose fattened volumes meet.
struct NewPairs final : btDbvt::ICollide {
    btHashedOverlappingPairCache* pairs = nullptr;
    bool everyPair = false;  // else only pairs with a mover: the rest are known

    void Process(const btDbvtNode* leafA, const btDbvtNode* leafB) override {
        Proxy& a = proxyOf(leafA);
        Proxy& b = proxyOf(leafB);
        if (!everyPair && !a.moved && !b.moved) return;
        if (boxesOverlap(a, b)) pairs->addOverlappingPair(&a, &b);
    }
};

struct RayLeaves final : btDbvt::ICollide {
    btBroadphaseRayCallback* callback = nullptr;
    void Process(const btDbvtNode* leaf) override { callback->process(&proxyOf(leaf)); }
};

struct BoxLeaves final : btDbvt::ICollide {
    btBroadphaseAabbCallback* callback = nullptr;
    void Process(const btDbvtNode* leaf) override { callback->process(&proxyOf(leaf)); }
};

}  // namespace

LayeredBroadphase::LayeredBroadphase() {
    rows_.fill(0xFFFFFFFFu);
}

LayeredBroadphase::~LayeredBroadphase() {
    // Proxies still here belong to objects that were never removed; the
    // collision world removes its objects first, so this is a safety net.
    for (btDbvt& tree : trees_) {
        struct Free final : btDbvt::ICollide {
            void Process(const btDbvtNode* leaf) override {
                Proxy& p = proxyOf(leaf);
                p.~Proxy();
                btAlignedFree(&p);
            }
        } release;
        if (tree.m_root) btDbvt::enumLeaves(tree.m_root, release);
        tree.clear();
    }
}

void LayeredBroadphase::setLayerRows(const std::array<std::uint32_t, LAYER_COUNT>& rows) {
    if (rows == rows_) return;
    rows_ = rows;
    rowsChanged_ = true;
}

btBroadphaseProxy* LayeredBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int /*shapeType*/,
                                                  void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                  btDispatcher* /*dispatcher*/) {
    auto* proxy = new (btAlignedAlloc(sizeof(Proxy), 16)) Proxy();
    proxy->m_clientObject = userPtr;
    proxy->m_collisionFilterGroup = collisionFilterGroup;
    proxy->m_collisionFilterMask = collisionFilterMask;
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    proxy->m_uniqueId = nextUniqueId_++;
    const int layer = userPtr ? static_cast<const btCollisionObject*>(userPtr)->getUserIndex2() : 0;
    proxy->layer = layer >= 0 && layer < LAYER_COUNT ? layer : 0;
    btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    volume.Expand(btVector3(LEAF_MARGIN, LEAF_MARGIN, LEAF_MARGIN));
    proxy->leaf = trees_[static_cast<std::size_t>(proxy->layer)].insert(volume, proxy);
    ++proxyCount_;
    // The moved list never grows during a step.
    moved_.reserve(static_cast<std::size_t>(proxyCount_));
    markMoved(*proxy);
    return proxy;
}

void LayeredBroadphase::destroyProxy(btBroadphaseProxy* absProxy, btDispatcher* dispatcher) {
    Proxy& proxy = proxyOf(absProxy);
    trees_[static_cast<std::size_t>(proxy.layer)].remove(proxy.leaf);
    pairs_.removeOverlappingPairsContainingProxy(&proxy, dispatcher);
    if (proxy.moved) std::erase(moved_, &proxy);
    --proxyCount_;
    proxy.~Proxy();
    btAlignedFree(&proxy);
}

void LayeredBroadphase::setAabb(btBroadphaseProxy* absProxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher* /*dispatcher*/) {
    Proxy& proxy = proxyOf(absProxy);
    if (proxy.m_aabbMin == aabbMin && proxy.m_aabbMax == aabbMax) return;
    proxy.m_aabbMin = aabbMin;
    proxy.m_aabbMax = aabbMax;
    btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    trees_[static_cast<std::size_t>(proxy.layer)].update(proxy.leaf, volume, LEAF_MARGIN);
    markMoved(proxy);
}

void LayeredBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void LayeredBroadphase::markMoved(Proxy& proxy) {
    movedLayers_ |= 1u << proxy.layer;
    if (proxy.moved) return;
    proxy.moved = true;
    moved_.push_back(&proxy);
}

void LayeredBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    if (rowsChanged_) {
        for (int layer = 0; layer < LAYER_COUNT; ++layer)
            if (trees_[static_cast<std::size_t>(layer)].m_root) movedLayers_ |= 1u << layer;
    }
    if (rowsChanged_ || !moved_.empty()) dropStalePairs(dispatcher);
    if (movedLayers_) findNewPairs();
    for (Proxy* proxy : moved_) proxy->moved = false;
    moved_.clear();
    for (std::uint32_t layers = movedLayers_; layers; layers &= layers - 1)
        trees_[static_cast<std::size_t>(std::countr_zero(layers))].optimizeIncremental(1);
    movedLayers_ = 0;
    rowsChanged_ = false;
}

void LayeredBroadphase::dropStalePairs(btDispatcher* dispatcher) {
    StalePairs stale;
    stale.rows = &rows_;
    stale.checkLayers = rowsChanged_;
    pairs_.processAllOverlappingPairs(&stale, dispatcher);
}

void LayeredBroadphase::findNewPairs() {
    NewPairs found;
    found.pairs = &pairs_;
    found.everyPair = rowsChanged_;
    for (int a = 0; a < LAYER_COUNT; ++a) {
        btDbvt& treeA = trees_[static_cast<std::size_t>(a)];
        if (!treeA.m_root) continue;
        for (int b = a; b < LAYER_COUNT; ++b) {
            if (!meet(rows_, a, b) || !(((movedLayers_ >> a) | (movedLayers_ >> b)) & 1u)) continue;
            const btDbvt& treeB = trees_[static_cast<std::size_t>(b)];
            if (treeB.m_root) treeA.collideTTpersistentStack(treeA.m_root, treeB.m_root, found);
        }
    }
}

void LayeredBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                                const btVector3& aabbMin, const btVector3& aabbMax) {
    RayLeaves leaves;
    leaves.callback = &rayCallback;
    btAlignedObjectArray<const btDbvtNode*> stack;
    for (const btDbvt& tree : trees_) {
        if (!tree.m_root) continue;
        tree.rayTestInternal(tree.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse, rayCallback.m_signs,
                             rayCallback.m_lambda_max, aabbMin, aabbMax, stack, leaves);
    }
}

void LayeredBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                 btBroadphaseAabbCallback& callback) {
    BoxLeaves leaves;
    leaves.callback = &callback;
    const btDbvtVolume bounds = btDbvtVolume::FromMM(aabbMin, aabbMax);
    for (btDbvt& tree : trees_)
        if (tree.m_root) tree.collideTV(tree.m_root, bounds, leaves);
}

void LayeredBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    bool any = false;
    btDbvtVolume bounds;
    for (const btDbvt& tree : trees_) {
        if (!tree.m_root) continue;
        if (any) {
            Merge(bounds, tree.m_root->volume, bounds);
        } else {
            bounds = tree.m_root->volume;
            any = true;
        }
    }
    if (!any) bounds = btDbvtVolume::FromCR(btVector3(0, 0, 0), 0);
    aabbMin = bounds.Mins();
    aabbMax = bounds.Maxs();
}

void LayeredBroadphase::printStats() {
    int layers = 0;
    for (const btDbvt& tree : trees_) layers += tree.m_root ? 1 : 0;
    std::printf("LayeredBroadphase: %d proxies on %d layers, %d pairs\n", proxyCount_, layers,
                pairs_.getNumOverlappingPairs());
}

}  // namespace Engine
