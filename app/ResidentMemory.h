#pragma once

// The process's resident memory in KiB, from /proc/self/statm; 0 where the
// system does not tell.
long residentMemoryKiB();
