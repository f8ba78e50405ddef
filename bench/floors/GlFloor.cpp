// The render floor: what the GL driver alone costs for one frame of a given
// shape, drawn the way the game's offscreen benchmark draws (a depth and
// colour clear, the draws, a swap, glFinish). No engine code.
//
//   skyling_floor_gl shaded WIDTH HEIGHT      one full-screen quad, a colour
//                                             gradient (a sky)
//   skyling_floor_gl textured WIDTH HEIGHT    one full-screen quad sampling a
//                                             1024 x 1024 texture
//   skyling_floor_gl triangles WIDTH HEIGHT TRIANGLES DRAWS
//                                             TRIANGLES lit triangles in DRAWS
//                                             draw calls, one screen of pixels
//
// 600 frames; prints {"median_ms", "worst_after_1s_ms", "median_cpu_ms"}.
// Run with SDL_VIDEODRIVER=offscreen (set when unset).
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

// Must stay above FIRST_SECOND, or the range searched for the worst frame would be empty.
constexpr int FRAMES = 600;
// How many frames the worst time leaves out at the start. It is a count, one second at 60 frames a
// second, not a measured second: with the swap interval at 0 the frames may go by faster.
constexpr int FIRST_SECOND = 60;

// Returns the exit code, so that main can report and leave in one statement.
int fail(const std::string& what) {
    std::fprintf(stderr, "skyling_floor_gl: %s\n", what.c_str());
    return 1;
}

// A failed compile still returns the shader and only leaves its log in error; the failure then
// surfaces when program() links.
GLuint compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zeroed, so it is a valid empty string even if the driver writes no log. A longer log is
        // cut to 1023 characters and the terminator.
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = log;
    }
    return shader;
}

// Returns 0 on failure, with the reason in error. Both stages write to the same string, so if both
// fail, the fragment shader's log is the one that remains.
GLuint program(const char* vertex, const char* fragment, std::string& error) {
    const GLuint p = glCreateProgram();
    glAttachShader(p, compile(GL_VERTEX_SHADER, vertex, error));
    glAttachShader(p, compile(GL_FRAGMENT_SHADER, fragment, error));
    glLinkProgram(p);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    // A compile log says more than a failed link, so it is kept when there is one.
    if (!ok && error.empty()) error = "link failed";
    return ok ? p : 0;
}

// Maps positions from -1..1 to coordinates from 0..1. In this and the other sources #version
// follows the opening bracket directly, since GLSL ES 3.00 accepts it on the first line only.
const char* QUAD_VS = R"(#version 300 es
layout(location = 0) in vec2 aPos;
out highp vec2 vUv;
void main() {
    vUv = aPos * 0.5 + 0.5;
    gl_Position = vec4(aPos, 0.0, 1.0);
})";

// uTime is the frame number over 60, so the brightness climbs from 0.9 towards 1.0 and starts
// again every 60 frames; frame 30 gives 0.95.
const char* SHADED_FS = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform float uTime;
out vec4 oColor;
void main() {
    vec3 c = mix(vec3(0.9, 0.8, 0.6), vec3(0.4, 0.6, 1.0), vUv.y);
    oColor = vec4(c * (0.9 + 0.1 * fract(uTime)), 1.0);
})";

const char* TEXTURED_FS = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 oColor;
void main() { oColor = texture(uTexture, vUv); })";

// Positions arrive in clip space already, so there is no matrix. The normals from tiles() are not
// of unit length and are normalised here; the light then lies between 0.4 and 1.0.
const char* MESH_VS = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
out highp float vLight;
void main() {
    vLight = 0.4 + 0.6 * max(dot(normalize(aNormal), normalize(vec3(0.3, 0.8, -0.5))), 0.0);
    gl_Position = vec4(aPos, 1.0);
})";

const char* MESH_FS = R"(#version 300 es
precision highp float;
in float vLight;
uniform vec3 uColor;
out vec4 oColor;
void main() { oColor = vec4(uColor * vLight, 1.0); })";

// The steady clock never jumps back, but its origin is arbitrary: only differences between two
// calls mean anything.
double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// CPU time of the whole process, driver threads included, so a frame can show more CPU time than
// wall time.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Takes a copy on purpose: sorting the caller's vector would lose the frame order that the worst
// time in main depends on. The input must not be empty. With 600 values it returns index 300, the
// upper of the two middle ones.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// TRIANGLES triangles in DRAWS tiles that together cover the screen once,
// each tile a grid of its share of the triangles, slightly bumped so that
// the light varies.
std::vector<float> tiles(int triangles, int draws, std::vector<GLint>& firsts, std::vector<GLsizei>& counts) {
    std::vector<float> v;
    // The tile grid is as near to square as it gets: 6 draws give ceil(2.45) = 3 columns and (6 +
    // 2) / 3 = 2 rows.
    const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(draws)))));
    const int rows = (draws + columns - 1) / columns;
    // The share is rounded down and is at least 2, enough for one quad.
    const int perDraw = std::max(2, triangles / draws);
    for (int d = 0; d < draws; ++d) {
        const float x0 = -1.0f + 2.0f * static_cast<float>(d % columns) / static_cast<float>(columns);
        const float y0 = -1.0f + 2.0f * static_cast<float>(d / columns) / static_cast<float>(rows);
        const float w = 2.0f / static_cast<float>(columns), h = 2.0f / static_cast<float>(rows);
        // Two triangles make a cell. A share of 100 gives 50 cells, 7 across and (50 + 6) / 7 = 8
        // down; that grid has 56 places, and the checks on made stop the loops after 50.
        const int cells = std::max(1, perDraw / 2);
        const int across = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(cells))));
        const int down = (cells + across - 1) / across;
        // Six floats make a vertex, three of position and three of normal; glDrawArrays counts in
        // vertices, not floats.
        firsts.push_back(static_cast<GLint>(v.size() / 6));
        int made = 0;
        for (int j = 0; j < down && made < perDraw; ++j) {
            for (int i = 0; i < across && made < perDraw; ++i) {
                const float ax = x0 + w * static_cast<float>(i) / static_cast<float>(across);
                const float bx = x0 + w * static_cast<float>(i + 1) / static_cast<float>(across);
                const float ay = y0 + h * static_cast<float>(j) / static_cast<float>(down);
                const float by = y0 + h * static_cast<float>(j + 1) / static_cast<float>(down);
                // Between -0.3 and 0.3, and the same for all six vertices of a cell. Only the
                // normal tilts; the positions stay flat at z = 0.5.
                const float n = 0.3f * std::sin(static_cast<float>(i * 7 + j * 3 + d));
                const float quad[6][2] = {{ax, ay}, {bx, ay}, {bx, by}, {ax, ay}, {bx, by}, {ax, by}};
                // k / 3 is the triangle within the quad, so an odd share can end on half a quad:
                // with a share of 11, the sixth cell starts at made = 10 and emits only its first
                // triangle.
                for (int k = 0; k < 6 && made + k / 3 < perDraw; ++k) {
                    v.insert(v.end(), {quad[k][0], quad[k][1], 0.5f, n, 1.0f, -n});
                }
                made += 2;
            }
        }
        counts.push_back(static_cast<GLsizei>(v.size() / 6) - firsts.back());
    }
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4)
        return fail("usage: skyling_floor_gl shaded|textured|triangles WIDTH HEIGHT [TRIANGLES DRAWS]");
    const std::string mode = argv[1];
    // atoi gives 0 for text that is not a number, which the check below rejects.
    const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
    const int triangles = argc > 4 ? std::atoi(argv[4]) : 0, draws = argc > 5 ? std::atoi(argv[5]) : 0;
    // The triangle and draw counts matter in one mode only. There draws must be above 0, because
    // tiles() divides by it.
    if (width <= 0 || height <= 0 || (mode == "triangles" && (triangles <= 0 || draws <= 0)) ||
        (mode != "shaded" && mode != "textured" && mode != "triangles"))
        return fail("bad arguments");
    // The last argument 0 keeps a driver the caller has chosen. This has to come before SDL_Init,
    // which reads the variable.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail(SDL_GetError());
    // SDL applies these attributes when the window and context are created, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, width, height, SDL_WINDOW_OPENGL);
    // A failed window also leaves the context null, so the one check below covers both steps.
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) return fail(SDL_GetError());
    // No waiting for the display's refresh, which would otherwise hide the cost of a frame.
    SDL_GL_SetSwapInterval(0);

    std::string error;
    GLuint prog = 0, vbo = 0, vao = 0;
    std::vector<GLint> firsts;
    std::vector<GLsizei> counts;
    // The vertex array must be bound before the attribute calls below, as it records them.
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    if (mode == "triangles") {
        prog = program(MESH_VS, MESH_FS, error);
        const std::vector<float> v = tiles(triangles, draws, firsts, counts);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
                     GL_STATIC_DRAW);
        // Each vertex takes 24 bytes, with the normal starting at byte 12, in the order tiles()
        // writes them.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(1);
        glEnable(GL_DEPTH_TEST);
    } else {
        prog = program(QUAD_VS, mode == "shaded" ? SHADED_FS : TEXTURED_FS, error);
        const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
        glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
        // One draw of six vertices, so the frame loop treats the quad modes like a single tile.
        firsts.push_back(0);
        counts.push_back(6);
        if (mode == "textured") {
            constexpr int SIZE = 1024;
            std::vector<unsigned char> pixels(SIZE * SIZE * 4);
            for (int y = 0; y < SIZE; ++y)
                for (int x = 0; x < SIZE; ++x) {
                    unsigned char* p = &pixels[static_cast<std::size_t>((y * SIZE + x) * 4)];
                    // The casts keep the low 8 bits, so the pattern repeats every 256 pixels: x =
                    // 300 stores 44.
                    p[0] = static_cast<unsigned char>(x);
                    p[1] = static_cast<unsigned char>(y);
                    p[2] = static_cast<unsigned char>((x ^ y) & 0xFF);
                    p[3] = 255;
                }
            GLuint texture = 0;
            glGenTextures(1, &texture);
            // Stays bound to texture unit 0, the default value of a sampler uniform, so uTexture
            // needs no call to set it.
            glBindTexture(GL_TEXTURE_2D, texture);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, SIZE, SIZE, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            // The default minifying filter expects mipmaps. Only level 0 is uploaded, so without
            // this the texture would be incomplete and would not sample its pixels.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        }
    }
    glEnableVertexAttribArray(0);
    if (!prog) return fail("shader: " + error);
    glUseProgram(prog);
    glViewport(0, 0, width, height);
    glClearColor(0.5f, 0.7f, 0.9f, 1.0f);
    // A uniform the program lacks gives -1, so the checks in the loop set uTime only in shaded
    // mode and uColor only in triangles mode.
    const GLint time = glGetUniformLocation(prog, "uTime"), color = glGetUniformLocation(prog, "uColor");

    std::vector<double> wall, cpu;
    for (int f = 0; f < FRAMES; ++f) {
        const double start = nowMs(), cpuStart = cpuMs();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (time >= 0) glUniform1f(time, static_cast<float>(f) / 60.0f);
        for (std::size_t d = 0; d < firsts.size(); ++d) {
            // Five shades in turn, so each draw call comes with a uniform change; draw 7 gets red
            // 0.4 + 0.2 = 0.6.
            if (color >= 0) glUniform3f(color, 0.4f + 0.1f * static_cast<float>(d % 5), 0.6f, 0.5f);
            glDrawArrays(GL_TRIANGLES, firsts[d], counts[d]);
        }
        SDL_GL_SwapWindow(window);
        // Waits until the driver has completed the frame. Without it the clocks could stop while
        // the drawing is still queued.
        glFinish();
        wall.push_back(nowMs() - start);
        cpu.push_back(cpuMs() - cpuStart);
    }
    // GL keeps an error flag until it is read, so one check here covers the setup and all the
    // frames without adding to their times.
    if (glGetError() != GL_NO_ERROR) return fail("GL error");
    // The worst time is taken over frames 60 to 599, which needs wall still in frame order.
    std::printf("{\"median_ms\": %.3f, \"worst_after_1s_ms\": %.3f, \"median_cpu_ms\": %.3f}\n", median(wall),
                *std::max_element(wall.begin() + FIRST_SECOND, wall.end()), median(cpu));
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
