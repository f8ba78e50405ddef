#pragma once

// Bullet's collision headers, for the physics world and the tools that drive
// Bullet directly. Its inline box plane code trips GCC's uninitialised-use
// analysis once our shape classes instantiate it.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <btBulletCollisionCommon.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
