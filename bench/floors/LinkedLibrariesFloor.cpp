// The headless memory floor: a program that loads every shared library the
// game links (the build links them all, used or not) and does nothing.
int main() {
    return 0;
}
