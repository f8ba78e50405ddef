#pragma once

namespace Engine {

// Work done on the broadphase's trees since the world was made, for tests and
// profiles.
struct BroadphaseTreeStats {
    long inserts = 0;     // single leaves inserted
    long reinserts = 0;   // leaves that left their fattened volume and were placed again
    long bulkBuilds = 0;  // layer trees rebuilt in one pass
    long bulkLeaves = 0;  // leaves placed by those passes
};

}  // namespace Engine
