#include <cstdio>

int main() {
    std::fprintf(stderr, "skyling: the runners are being built\n");
    return 2;
}
