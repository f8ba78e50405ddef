#include "engine/ui/ShelfPacker.h"

namespace Engine {

bool ShelfPacker::insert(int w, int h, int& x, int& y) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_) return false;
    // The lowest shelf it fits, wasting no more than a third of it.
    Shelf* best = nullptr;
    for (Shelf& s : shelves_) {
        if (s.height >= h && s.height * 2 <= h * 3 && s.used + w <= width_ &&
            (!best || s.height < best->height))
            best = &s;
    }
    if (!best) {
        if (top_ + h > height_) return false;
        shelves_.push_back({top_, h, 0});
        top_ += h;
        best = &shelves_.back();
    }
    x = best->used;
    y = best->y;
    best->used += w;
    return true;
}

void ShelfPacker::clear() {
    shelves_.clear();
    top_ = 0;
}

}  // namespace Engine
