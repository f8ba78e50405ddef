#pragma once

namespace Engine {

// A layer's tree is rebuilt in one pass when at least this many colliders
// wait for it (and they are a quarter of what it holds); this many go
// straight into trees in use between two steps.
inline constexpr int BROADPHASE_BULK_MIN = 8;

// Work done on the broadphase's trees since the world was made, for tests and
// profiles.
struct BroadphaseTreeStats {
    long inserts = 0;     // single leaves inserted
    long reinserts = 0;   // leaves that left their fattened volume and were placed again
    long bulkBuilds = 0;  // layer trees rebuilt in one pass
    long bulkLeaves = 0;  // leaves placed by those passes
};

}  // namespace Engine
