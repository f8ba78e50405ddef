// The cold start and window memory floor: SDL2 opens a window with an
// OpenGL ES 3 context the way the game's window does, clears, presents one
// frame (or FRAMES), writes MARKER (when given) right after the first swap,
// and quits. No engine code.
//
//   skyling_floor_window [MARKER [FRAMES]]
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const char* marker = argc > 1 ? argv[1] : nullptr;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 1;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "skyling_floor_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "skyling_floor_window: %s\n", SDL_GetError());
        return 1;
    }
    for (int f = 0; f < frames; ++f) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        glClearColor(0.5f, 0.7f, 0.9f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        if (f == 0 && marker) {
            if (FILE* file = std::fopen(marker, "w")) {
                std::fputs("presented\n", file);
                std::fclose(file);
            }
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
