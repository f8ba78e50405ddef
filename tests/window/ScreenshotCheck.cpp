// Checks a screenshot of Level1Scene's start by colours at known places: sky
// above, the bright path under the character, the character itself (neither
// sky nor path where the camera always shows it) and a bunch of saturated
// balloon colours above its hand. Places are fractions of the
// image, so any window size works. Prints what it found; exits 1 on a miss.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

struct Image {
    int w = 0, h = 0;
    unsigned char* px = nullptr;
    const unsigned char* at(int x, int y) const { return px + (static_cast<size_t>(y) * w + x) * 3; }
};

// Counts pixels in a box (fractions of the image) that match a test.
int count(const Image& img, float x0, float y0, float x1, float y1,
          const std::function<bool(int, int, int)>& test) {
    int n = 0;
    for (int y = static_cast<int>(y0 * img.h); y < static_cast<int>(y1 * img.h); ++y)
        for (int x = static_cast<int>(x0 * img.w); x < static_cast<int>(x1 * img.w); ++x) {
            const unsigned char* p = img.at(x, y);
            if (test(p[0], p[1], p[2])) ++n;
        }
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SCREENSHOT.png\n", argv[0]);
        return 2;
    }
    Image img;
    int channels = 0;
    img.px = stbi_load(argv[1], &img.w, &img.h, &channels, 3);
    if (!img.px) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    auto sky = [](int r, int g, int b) { return b > 180 && b > r + 20 && g > r; };
    auto path = [](int r, int g, int b) { return r > 200 && g > 200 && b > 190; };
    auto figure = [&](int r, int g, int b) { return !sky(r, g, b) && !path(r, g, b); };
    auto balloon = [](int r, int g, int b) {
        const int mx = std::max(r, std::max(g, b)), mn = std::min(r, std::min(g, b));
        return mx > 120 && mx - mn > 90;  // a strongly saturated colour
    };
    const int skyTop = count(img, 0.1f, 0.22f, 0.9f, 0.32f, sky);  // below the screens' top bars
    const int pathBelow = count(img, 0.2f, 0.86f, 0.5f, 0.96f, path);
    const int shirt = count(img, 0.33f, 0.63f, 0.42f, 0.71f, figure);
    const int balloons = count(img, 0.18f, 0.42f, 0.42f, 0.56f, balloon);
    const int skyArea = static_cast<int>(0.8f * 0.1f * img.w * img.h);
    const int pathArea = static_cast<int>(0.3f * 0.1f * img.w * img.h);
    std::printf("sky %d/%d, path %d/%d, character %d, balloons %d\n", skyTop, skyArea, pathBelow, pathArea,
                shirt, balloons);
    bool ok = true;
    if (skyTop < skyArea * 9 / 10) ok = (std::fprintf(stderr, "no sky at the top\n"), false);
    if (pathBelow < pathArea * 6 / 10) ok = (std::fprintf(stderr, "no path below the character\n"), false);
    if (shirt < 200) ok = (std::fprintf(stderr, "no character where the camera shows it\n"), false);
    if (balloons < 400) ok = (std::fprintf(stderr, "no balloons above the hand\n"), false);
    stbi_image_free(img.px);
    return ok ? 0 : 1;
}
