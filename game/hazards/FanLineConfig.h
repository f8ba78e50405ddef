#pragma once

// One row of a fan field: a fan in lane k when fk is true (lanes from -x to +x).
struct FanLineConfig {
    bool f1 = false, f2 = false, f3 = false, f4 = false, f5 = false;
};
