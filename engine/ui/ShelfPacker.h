#pragma once

#include <vector>

namespace Engine {

// Packs rectangles into a fixed area in rows ("shelves"), for texture atlases.
class ShelfPacker {
public:
    ShelfPacker(int width, int height) : width_(width), height_(height) {}

    // Where a w x h rectangle goes; false when it does not fit any more.
    bool insert(int w, int h, int& x, int& y);
    void clear();
    // Makes the area taller; what is placed stays where it is.
    void grow(int height) {
        if (height > height_) height_ = height;
    }
    int width() const { return width_; }
    int height() const { return height_; }
    // Rows from the top that hold shelves.
    int usedHeight() const { return top_; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0;
    };
    int width_;
    int height_;
    int top_ = 0;
    std::vector<Shelf> shelves_;
};

}  // namespace Engine
