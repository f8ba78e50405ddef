/* Linked into the executables of sanitizer builds only. */

/* SDL and Mesa unload the GL driver when a window closes; LeakSanitizer then
 * cannot name the module of the driver's one-time allocations. Keeping every
 * shared object loaded until exit lets the list below name them. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}

/* One-time allocations that libraries keep until exit by design (font
 * configuration, GL driver and X state). Nothing of Skyling's own. */
const char* __lsan_default_suppressions(void) {
    return "leak:libfontconfig.so\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libX11.so\n"
           "leak:libdbus-1.so\n";
}
