/*
 * Finds overlapping boxes for Bullet with one bounding volume tree per physics layer, so the pair
 * search can skip layers that do not meet. A new proxy goes straight into its layer's tree or
 * waits in a list until an update or a query places it. An update places the waiting proxies,
 * drops pairs that no longer hold, searches the layers with movement for new ones and clears the
 * moved marks. Leaves hold fattened boxes, while pairs are decided on the exact ones. Each proxy's
 * pairCount has to match the pair cache, because removal and cleaning rely on it.
 */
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

Proxy& proxyOf(btBroadphaseProxy* proxy) {
    return *static_cast<Proxy*>(proxy);
}
// Valid for leaves only: in a btDbvtNode, data shares its storage with the child pointers.
Proxy& proxyOf(const btDbvtNode* leaf) {
    return *static_cast<Proxy*>(leaf->data);
}

bool boxesOverlap(const Proxy& a, const Proxy& b) {
    return TestAabbAgainstAabb2(a.m_aabbMin, a.m_aabbMax, b.m_aabbMin, b.m_aabbMax);
}

// Tests bit b of row a. Callers test a pair of layers in one order only, so the rows have to be
// symmetric.
bool meet(const std::array<std::uint32_t, LayeredBroadphase::LAYER_COUNT>& rows, int a, int b) {
    return ((rows[static_cast<std::size_t>(a)] >> b) & 1u) != 0;
}

// Pairs whose boxes parted, or whose layers no longer meet.
struct StalePairs final : btOverlapCallback {
    const std::array<std::uint32_t, LayeredBroadphase::LAYER_COUNT>* rows = nullptr;
    bool checkLayers = false;

    // Returning true makes the cache delete the pair, so both counts are lowered first. Two
    // proxies that have not moved cannot have parted, which spares them the box test.
    bool processOverlap(btBroadphasePair& pair) override {
        const Proxy& a = proxyOf(pair.m_pProxy0);
        const Proxy& b = proxyOf(pair.m_pProxy1);
        const bool drop =
            (checkLayers && !meet(*rows, a.layer, b.layer)) || ((a.moved || b.moved) && !boxesOverlap(a, b));
        if (drop) forget(pair);
        return drop;
    }
    static void forget(const btBroadphasePair& pair) {
        --proxyOf(pair.m_pProxy0).pairCount;
        --proxyOf(pair.m_pProxy1).pairCount;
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
        if (!boxesOverlap(a, b)) return;
        // The cache hands back a known pair, or refuses a filtered one, without growing, so only
        // growth marks a new pair. Counting every call would push pairCount above the real number.
        const int before = pairs->getNumOverlappingPairs();
        pairs->addOverlappingPair(&a, &b);
        if (pairs->getNumOverlappingPairs() != before) {
            ++a.pairCount;
            ++b.pairCount;
        }
    }
};

// Pairs of one proxy with the leaves its own leaf meets.
struct PairsNear final : btDbvt::ICollide {
    btHashedOverlappingPairCache* pairs = nullptr;
    btDispatcher* dispatcher = nullptr;
    Proxy* proxy = nullptr;
    bool remove = false;
    int handled = 0;
    void Process(const btDbvtNode* leaf) override {
        Proxy& other = proxyOf(leaf);
        if (&other == proxy) return;
        btBroadphasePair* pair = pairs->findPair(proxy, &other);
        if (!pair) return;
        ++handled;
        if (!remove) {
            pairs->cleanOverlappingPair(*pair, dispatcher);
            return;
        }
        pairs->removeOverlappingPair(proxy, &other, dispatcher);
        --proxy->pairCount;
        --other.pairCount;
    }
};

// Every pair of one proxy: the slow way, for pairs whose boxes moved apart
// since the last pair update.
struct PairsOf final : btOverlapCallback {
    const Proxy* proxy = nullptr;
    // Lowers the partner's count as well, so that the partner's own removal later still knows how
    // many pairs to look for.
    bool processOverlap(btBroadphasePair& pair) override {
        if (pair.m_pProxy0 != proxy && pair.m_pProxy1 != proxy) return false;
        StalePairs::forget(pair);
        return true;
    }
};

struct CollectLeaves final : btDbvt::ICollide {
    std::vector<Proxy*>* into = nullptr;
    void Process(const btDbvtNode* leaf) override { into->push_back(&proxyOf(leaf)); }
};

// Nodes are made the way btDbvt makes its own, so that its remove and clear
// free them.
btDbvtNode* newNode(btDbvtNode* parent) {
    auto* node = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
    node->parent = parent;
    node->childs[0] = nullptr;
    node->childs[1] = nullptr;
    return node;
}

btDbvtVolume fattened(const Proxy& proxy) {
    btDbvtVolume volume = btDbvtVolume::FromMM(proxy.m_aabbMin, proxy.m_aabbMax);
    volume.Expand(btVector3(LayeredBroadphase::LEAF_MARGIN, LayeredBroadphase::LEAF_MARGIN,
                            LayeredBroadphase::LEAF_MARGIN));
    return volume;
}

// Top-down over leaf nodes: halves at the median centre along the axis the
// centres spread most. Equal boxes still split in half, so the depth stays
// log2 of the count.
btDbvtNode* buildRange(btDbvtNode** first, btDbvtNode** last, btDbvtNode* parent) {
    // The range must hold at least one leaf. Five leaves split into 2 and 3, and the 3 into 1 and
    // 2; the leaf nodes are used as they are, and only inner nodes are allocated.
    const std::ptrdiff_t count = last - first;
    if (count == 1) {
        (*first)->parent = parent;
        return *first;
    }
    btVector3 lo = (*first)->volume.Center(), hi = lo;
    for (btDbvtNode** it = first + 1; it != last; ++it) {
        const btVector3 c = (*it)->volume.Center();
        lo.setMin(c);
        hi.setMax(c);
    }
    const int axis = (hi - lo).maxAxis();
    btDbvtNode** mid = first + count / 2;
    std::nth_element(first, mid, last, [axis](const btDbvtNode* a, const btDbvtNode* b) {
        return a->volume.Center()[axis] < b->volume.Center()[axis];
    });
    btDbvtNode* node = newNode(parent);
    node->childs[0] = buildRange(first, mid, node);
    node->childs[1] = buildRange(mid, last, node);
    Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
    return node;
}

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
    nearStack_.reserve(256);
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
        // The leaves lead to the proxies, so the proxies are freed first and the nodes after them
        // by clear(). A proxy is either in a tree or in a waiting list, so none is freed twice.
        if (tree.m_root) btDbvt::enumLeaves(tree.m_root, release);
        tree.clear();
    }
    for (std::vector<Proxy*>& waiting : pending_) {
        for (Proxy* proxy : waiting) {
            proxy->~Proxy();
            btAlignedFree(proxy);
        }
    }
}

// Only notes the change: existing pairs stay until the next calculateOverlappingPairs(). Equal
// rows return early, which spares the full search that a change costs.
void LayeredBroadphase::setLayerRows(const std::array<std::uint32_t, LAYER_COUNT>& rows) {
    if (rows == rows_) return;
    rows_ = rows;
    rowsChanged_ = true;
}

btBroadphaseProxy* LayeredBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                  int /*shapeType*/, void* userPtr, int collisionFilterGroup,
                                                  int collisionFilterMask, btDispatcher* /*dispatcher*/) {
    auto* proxy = new (btAlignedAlloc(sizeof(Proxy), 16)) Proxy();
    proxy->m_clientObject = userPtr;
    proxy->m_collisionFilterGroup = collisionFilterGroup;
    proxy->m_collisionFilterMask = collisionFilterMask;
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    proxy->m_uniqueId = nextUniqueId_++;
    // The layer is read from the collision object once, here, so its user index 2 has to be set
    // before the proxy is created. A null object or a value outside the range gives layer 0.
    const int layer = userPtr ? static_cast<const btCollisionObject*>(userPtr)->getUserIndex2() : 0;
    proxy->layer = layer >= 0 && layer < LAYER_COUNT ? layer : 0;
    btDbvt& tree = trees_[static_cast<std::size_t>(proxy->layer)];
    std::vector<Proxy*>& waiting = pending_[static_cast<std::size_t>(proxy->layer)];
    // An empty tree, a list already waiting, or BULK_MIN direct inserts since the last update each
    // send the proxy to the waiting list, where placePending() can build many at once.
    if (tree.m_root && waiting.empty() && insertedSinceUpdate_ < BULK_MIN) {
        // One of a few into a tree in use: in at once, so that its node is
        // allocated now rather than in the next step.
        proxy->leaf = tree.insert(fattened(*proxy), proxy);
        ++insertedSinceUpdate_;
        ++stats_.inserts;
    } else {
        proxy->pendingIndex = static_cast<int>(waiting.size());
        waiting.push_back(proxy);
        pendingLayers_ |= 1u << proxy->layer;
    }
    ++proxyCount_;
    // The moved list never grows during a step (and grows geometrically here,
    // so that adding many proxies stays linear).
    if (moved_.capacity() < static_cast<std::size_t>(proxyCount_))
        moved_.reserve(std::max<std::size_t>(2 * moved_.capacity(), static_cast<std::size_t>(proxyCount_)));
    markMoved(*proxy);
    return proxy;
}

// A waiting proxy has no leaf and no pairs yet, so leaving its list is enough. A placed one loses
// its pairs before its leaf, because the search for them starts from the leaf's volume.
void LayeredBroadphase::destroyProxy(btBroadphaseProxy* absProxy, btDispatcher* dispatcher) {
    Proxy& proxy = proxyOf(absProxy);
    if (proxy.pendingIndex >= 0) {
        unlist(pending_[static_cast<std::size_t>(proxy.layer)], proxy.pendingIndex, &Proxy::pendingIndex);
    } else {
        removePairsOf(proxy, dispatcher);
        trees_[static_cast<std::size_t>(proxy.layer)].remove(proxy.leaf);
    }
    // Left in the list, the freed proxy would be written to by the next update.
    if (proxy.moved) unlist(moved_, proxy.movedIndex, &Proxy::movedIndex);
    --proxyCount_;
    proxy.~Proxy();
    btAlignedFree(&proxy);
}

// An unchanged box returns early, so resting objects cause no pair work. A changed box marks the
// proxy as moved even when its leaf still contains it, because pairs depend on the exact box.
void LayeredBroadphase::setAabb(btBroadphaseProxy* absProxy, const btVector3& aabbMin,
                                const btVector3& aabbMax, btDispatcher* /*dispatcher*/) {
    Proxy& proxy = proxyOf(absProxy);
    if (proxy.m_aabbMin == aabbMin && proxy.m_aabbMax == aabbMax) return;
    if (proxy.pendingIndex < 0) {
        btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
        if (!proxy.leaf->volume.Contain(volume)) {
            // Half the change of the summed corners is the movement of the centre: from 0..2 to
            // 1..3 on one axis gives (1 + 3 - 0 - 2) * 0.5 = 1. Scaled by LEAD_MOVES, it stretches
            // the leaf in the direction of travel, so steady motion reinserts less often. It needs
            // the old box, which is overwritten below.
            btVector3 lead =
                (aabbMin + aabbMax - proxy.m_aabbMin - proxy.m_aabbMax) * (btScalar(0.5) * LEAD_MOVES);
            // Capped on each axis, so that a long jump does not leave a huge leaf.
            lead.setMax(btVector3(-MAX_LEAD, -MAX_LEAD, -MAX_LEAD));
            lead.setMin(btVector3(MAX_LEAD, MAX_LEAD, MAX_LEAD));
            trees_[static_cast<std::size_t>(proxy.layer)].update(proxy.leaf, volume, lead, LEAF_MARGIN);
            ++stats_.reinserts;
        }
    }
    proxy.m_aabbMin = aabbMin;
    proxy.m_aabbMax = aabbMax;
    markMoved(proxy);
}

void LayeredBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

// The flag keeps a proxy in the list at most once, which holds the list within the capacity
// createProxy() reserved. movedIndex lets destroyProxy() take it out without a search.
void LayeredBroadphase::markMoved(Proxy& proxy) {
    movedLayers_ |= 1u << proxy.layer;
    if (proxy.moved) return;
    proxy.moved = true;
    proxy.movedIndex = static_cast<int>(moved_.size());
    moved_.push_back(&proxy);
}

// A pair's boxes overlapped at the last pair update, so its partners are
// usually among the leaves its leaf meets; walking the whole cache (Bullet's
// way, for each proxy) is left for pairs whose boxes moved apart since.
int LayeredBroadphase::pairsNear(Proxy& proxy, bool remove, btDispatcher* dispatcher) {
    PairsNear near;
    near.pairs = &pairs_;
    near.dispatcher = dispatcher;
    near.proxy = &proxy;
    near.remove = remove;
    // Taken up front, because removing lowers pairCount during the walk. A result below this
    // number tells the caller that some partners have moved out of reach and the whole cache must
    // be searched.
    const int wanted = proxy.pairCount;
    for (btDbvt& tree : trees_) {
        if (tree.m_root) tree.collideTVNoStackAlloc(tree.m_root, proxy.leaf->volume, nearStack_, near);
        if (near.handled == wanted) break;
    }
    return near.handled;
}

void LayeredBroadphase::PairCache::cleanProxyFromPairs(btBroadphaseProxy* absProxy,
                                                       btDispatcher* dispatcher) {
    Proxy& proxy = proxyOf(absProxy);
    if (proxy.pairCount == 0) return;
    // The full walk may revisit pairs that are already cleaned, which does nothing, as their
    // algorithm is gone.
    if (owner_.pairsNear(proxy, false, dispatcher) < proxy.pairCount)
        btHashedOverlappingPairCache::cleanProxyFromPairs(absProxy, dispatcher);
}

void LayeredBroadphase::removePairsOf(Proxy& proxy, btDispatcher* dispatcher) {
    if (proxy.pairCount == 0) return;
    pairsNear(proxy, true, dispatcher);
    if (proxy.pairCount == 0) return;
    PairsOf all;
    all.proxy = &proxy;
    pairs_.processAllOverlappingPairs(&all, dispatcher);
}

// Swap-remove, so that dropping many proxies stays linear.
void LayeredBroadphase::unlist(std::vector<Proxy*>& list, int& index, int Proxy::*member) {
    // Removing A from [A, B, C] leaves [C, B], with C's index set to 0. index refers to the
    // removed proxy's own member, so it becomes -1 last; this also covers a proxy that is itself
    // the last entry.
    Proxy* last = list.back();
    list[static_cast<std::size_t>(index)] = last;
    last->*member = index;
    list.pop_back();
    index = -1;
}

void LayeredBroadphase::placePending() {
    // Clearing the lowest set bit each time makes 0b1010 visit layers 1 and 3. A bit may stand for
    // a list that destroyProxy() has emptied; nothing is inserted then.
    for (std::uint32_t layers = pendingLayers_; layers; layers &= layers - 1) {
        const int layer = std::countr_zero(layers);
        btDbvt& tree = trees_[static_cast<std::size_t>(layer)];
        std::vector<Proxy*>& waiting = pending_[static_cast<std::size_t>(layer)];
        const int count = static_cast<int>(waiting.size());
        // A rebuild touches the whole tree, so enough proxies must be waiting: if 10 reach
        // BULK_MIN, they rebuild a tree of 40 leaves (4 * 10 >= 40) but go into one of 41 singly.
        if (count >= BULK_MIN && 4 * count >= tree.m_leaves) {
            rebuildLayer(layer, waiting);
        } else {
            for (Proxy* proxy : waiting) {
                proxy->leaf = tree.insert(fattened(*proxy), proxy);
                proxy->pendingIndex = -1;
                ++stats_.inserts;
            }
        }
        waiting.clear();
        movedLayers_ |= 1u << layer;
    }
    pendingLayers_ = 0;
}

void LayeredBroadphase::rebuildLayer(int layer, std::vector<Proxy*>& waiting) {
    btDbvt& tree = trees_[static_cast<std::size_t>(layer)];
    std::vector<Proxy*> all;
    all.reserve(static_cast<std::size_t>(tree.m_leaves) + waiting.size());
    // The proxies are collected before clear() frees the nodes, which leaves the proxies
    // themselves alive. Their leaf pointers dangle until the loop below gives them new leaves.
    if (tree.m_root) {
        CollectLeaves collect;
        collect.into = &all;
        btDbvt::enumLeaves(tree.m_root, collect);
    }
    tree.clear();
    all.insert(all.end(), waiting.begin(), waiting.end());
    std::vector<btDbvtNode*>& leaves = buildScratch_;
    leaves.clear();
    leaves.reserve(all.size());
    for (Proxy* proxy : all) {
        btDbvtNode* leaf = newNode(nullptr);
        leaf->volume = fattened(*proxy);
        // Overwrites the first child pointer; the second stays null, which is how btDbvt tells a
        // leaf.
        leaf->data = proxy;
        proxy->leaf = leaf;
        proxy->pendingIndex = -1;
        leaves.push_back(leaf);
    }
    tree.m_root = buildRange(leaves.data(), leaves.data() + leaves.size(), nullptr);
    // Set by hand because the nodes did not come through insert(); placePending() compares against
    // this count.
    tree.m_leaves = static_cast<int>(leaves.size());
    ++stats_.bulkBuilds;
    stats_.bulkLeaves += tree.m_leaves;
}

// The order matters: waiting proxies are placed first so that they can pair, and the moved marks
// are cleared only after dropping and finding, which both read them.
void LayeredBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    placePending();
    insertedSinceUpdate_ = 0;
    if (rowsChanged_) {
        // Newly allowed pairs can lie between resting proxies, so each layer with a tree is
        // searched again.
        for (int layer = 0; layer < LAYER_COUNT; ++layer)
            if (trees_[static_cast<std::size_t>(layer)].m_root) movedLayers_ |= 1u << layer;
    }
    if (rowsChanged_ || !moved_.empty()) dropStalePairs(dispatcher);
    if (movedLayers_) findNewPairs();
    for (Proxy* proxy : moved_) {
        proxy->moved = false;
        proxy->movedIndex = -1;
    }
    moved_.clear();
    for (std::uint32_t layers = movedLayers_; layers; layers &= layers - 1)
        trees_[static_cast<std::size_t>(std::countr_zero(layers))].optimizeIncremental(1);
    movedLayers_ = 0;
    rowsChanged_ = false;
}

void LayeredBroadphase::dropStalePairs(btDispatcher* dispatcher) {
    StalePairs stale;
    stale.rows = &rows_;
    // A proxy keeps the layer it was created with, so the layer test is needed only after the rows
    // change.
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
        // Starting at a visits each pair of layers once, a layer with itself included. With only
        // layer 2 moved, (0, 2) and (2, 5) are searched if they meet, and (0, 1) is skipped.
        for (int b = a; b < LAYER_COUNT; ++b) {
            if (!meet(rows_, a, b) || !(((movedLayers_ >> a) | (movedLayers_ >> b)) & 1u)) continue;
            const btDbvt& treeB = trees_[static_cast<std::size_t>(b)];
            if (treeB.m_root) treeA.collideTTpersistentStack(treeA.m_root, treeB.m_root, found);
        }
    }
}

void LayeredBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                                btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                                const btVector3& aabbMax) {
    // Lets the ray hit colliders added since the last update; a query can therefore change the
    // trees.
    placePending();
    RayLeaves leaves;
    leaves.callback = &rayCallback;
    btAlignedObjectArray<const btDbvtNode*> stack;
    for (const btDbvt& tree : trees_) {
        if (!tree.m_root) continue;
        // The leaves are fattened, so the callback can receive proxies whose exact box the ray
        // misses. m_lambda_max is read anew for each tree, so a callback that lowers it shortens
        // the search of later trees.
        tree.rayTestInternal(tree.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse,
                             rayCallback.m_signs, rayCallback.m_lambda_max, aabbMin, aabbMax, stack, leaves);
    }
}

void LayeredBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                 btBroadphaseAabbCallback& callback) {
    placePending();
    BoxLeaves leaves;
    leaves.callback = &callback;
    const btDbvtVolume bounds = btDbvtVolume::FromMM(aabbMin, aabbMax);
    for (btDbvt& tree : trees_)
        if (tree.m_root) tree.collideTV(tree.m_root, bounds, leaves);
}

void LayeredBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    // bounds holds nothing useful until the first box is copied in, which any records. Being
    // const, the method cannot place waiting proxies, so it merges their exact boxes with the
    // fattened tree roots; with no proxies it returns a zero box at the origin.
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
    for (const std::vector<Proxy*>& waiting : pending_) {
        for (const Proxy* proxy : waiting) {
            const btDbvtVolume box = btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax);
            if (any) {
                Merge(bounds, box, bounds);
            } else {
                bounds = box;
                any = true;
            }
        }
    }
    if (!any) bounds = btDbvtVolume::FromCR(btVector3(0, 0, 0), 0);
    aabbMin = bounds.Mins();
    aabbMax = bounds.Maxs();
}

void LayeredBroadphase::printStats() {
    int layers = 0;
    // A layer whose proxies are all still waiting has no tree and is not counted, though its
    // proxies are.
    for (const btDbvt& tree : trees_) layers += tree.m_root ? 1 : 0;
    std::printf("LayeredBroadphase: %d proxies on %d layers, %d pairs\n", proxyCount_, layers,
                pairs_.getNumOverlappingPairs());
}

}  // namespace Engine
