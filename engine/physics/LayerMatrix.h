#pragma once

#include <array>
#include <bitset>

namespace Engine {

// Which of the 32 physics layers meet: symmetric, every pair meeting unless
// set otherwise. A run decides it once and hands it to the runtime, which
// gives it to the physics world of every scene it builds.
class LayerMatrix {
public:
    static constexpr int LAYERS = 32;

    LayerMatrix() {
        for (auto& row : rows_) row.set();
    }
    // Out-of-range layers are ignored.
    void setCollide(int a, int b, bool collide) {
        if (a < 0 || a >= LAYERS || b < 0 || b >= LAYERS) return;
        rows_[a][b] = collide;
        rows_[b][a] = collide;
    }
    bool collide(int a, int b) const { return rows_[a][b]; }

private:
    std::array<std::bitset<LAYERS>, LAYERS> rows_;
};

}  // namespace Engine
