/*
 * Turns the resident page count, the second number in statm, into KiB: 500 pages of 4096 bytes
 * give 2000.
 */
#include "app/ResidentMemory.h"

#include <unistd.h>

#include <cstdio>

long residentMemoryKiB() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long size = 0, resident = 0;
    const int read = std::fscanf(f, "%ld %ld", &size, &resident);
    std::fclose(f);
    const long page = ::sysconf(_SC_PAGESIZE);
    return read == 2 && page > 0 ? resident * (page / 1024) : 0;
}
