#include "app/WindowRunner.h"

#include "app/GameSession.h"
#include "app/AdvertOverlay.h"
#include "app/RunLoop.h"
#include "app/SceneDrawer.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/LocalAdService.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowEvent.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugUi.h"
#include "engine/render/DebugUiLine.h"
#include "engine/render/Gizmos.h"
#include "engine/scene/Behaviour.h"
#include "engine/render/LabelStyle.h"
#include "engine/render/RenderTargets.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UiRenderer.h"
#include "engine/render/ScreenRect.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/balloons/PlayerBalloonsManagerScript.h"
#include "game/core/GameManagerScript.h"
#include "game/core/GameModel.h"
#include "game/core/GuiDebugConsole.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>

namespace {

struct FrameContext {
    Engine::DebugUi* ui = nullptr;
    glm::ivec2 drawable{0};
};
FrameContext g_frame;

void drawConsoleLabel(const std::string& text, int fontSize) {
    if (!g_frame.ui) return;
    Engine::LabelStyle style;
    style.fontSize = static_cast<float>(fontSize);
    style.colour = glm::vec4(0, 0, 0, 1);
    style.alignment = Engine::TextAlignment::UpperLeft;
    g_frame.ui->label(text, Engine::ScreenRect{0, 0, static_cast<float>(g_frame.drawable.x),
                                               static_cast<float>(g_frame.drawable.y)},
                      style);
}

// A level that failed to load: said on screen over the home screen it fell back to.
void drawContentProblem(Engine::DebugUi& ui, const std::string& problem, glm::ivec2 drawable) {
    Engine::LabelStyle style;
    style.fontSize = std::max(16.0f, static_cast<float>(drawable.x) / 30.0f);
    // Light on a dark panel, below the level map: readable over sky and road.
    style.colour = glm::vec4(1.0f, 0.85f, 0.8f, 1.0f);
    style.background = glm::vec4(0.35f, 0.0f, 0.0f, 0.8f);
    style.alignment = Engine::TextAlignment::UpperCenter;
    const float margin = style.fontSize;
    ui.label(problem,
             Engine::ScreenRect{margin, static_cast<float>(drawable.y) * 0.22f,
                                static_cast<float>(drawable.x) - 2.0f * margin, static_cast<float>(drawable.y) * 0.3f},
             style);
}

std::string screenshotName() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "screenshot-%Y%m%d-%H%M%S.png", &tm);
    return buffer;
}

// The level preview's free camera: drag to move across and along the level,
// W/S forward and back, A/D sideways, Q/E down and up, arrow keys to turn.
struct PreviewCamera {
    glm::vec3 position{9.0f, 14.0f, -14.0f};
    float yaw = -25.0f, pitch = 28.0f;
    glm::vec2 lastPointer{0.0f};
    bool dragging = false;

    glm::quat rotation() const { return Engine::eulerToQuat({pitch, yaw, 0.0f}); }
    void key(const Engine::WindowEvent& e) {
        const glm::quat r = rotation();
        const glm::vec3 fwd = r * glm::vec3(0, 0, 1), right = r * glm::vec3(1, 0, 0);
        const float step = 2.0f;
        switch (e.keyCode) {
            case 'w': position += fwd * step; break;
            case 's': position -= fwd * step; break;
            case 'a': position -= right * step; break;
            case 'd': position += right * step; break;
            case 'q': position.y -= step; break;
            case 'e': position.y += step; break;
            default: break;
        }
        if (e.keyCode == 0x4000004F) yaw += 4.0f;   // right arrow
        if (e.keyCode == 0x40000050) yaw -= 4.0f;   // left arrow
        if (e.keyCode == 0x40000051) pitch += 4.0f; // down arrow
        if (e.keyCode == 0x40000052) pitch -= 4.0f; // up arrow
    }
    void drag(glm::vec2 p) {
        if (dragging) {
            const glm::vec2 d = p - lastPointer;
            position.x -= d.x * 0.05f;
            position.z += d.y * 0.15f;
        }
        lastPointer = p;
    }
};

void drawPreview(Engine::Scene& scene, Engine::Renderer& renderer, Engine::SceneRenderer& bridge,
                 Engine::RenderList& list, glm::ivec2 drawable, const PreviewCamera& cam, Engine::Gizmos& gizmos) {
    Engine::Camera* main = Engine::Camera::main();
    if (!main) return;
    Engine::RenderView view;
    bridge.collect(scene, *main, drawable, view, list);
    view.camera.worldPosition = cam.position;
    view.camera.rotation = cam.rotation();
    view.camera.farDistance = 600.0f;
    view.environment.fogStart = 150.0f;
    view.environment.fogEnd = 500.0f;
    view.drawSky = true;
    gizmos.clear();
    for (Engine::Component* c : scene.components())
        if (auto* b = dynamic_cast<Engine::Behaviour*>(c)) b->onDrawGizmos(gizmos);
    for (const auto& g : gizmos.shapes) {
        Engine::MeshInstance m;
        m.mesh = g.kind == Engine::Gizmos::Shape::Kind::Sphere ? Engine::MeshKind::Sphere : Engine::MeshKind::Box;
        m.worldMatrix = glm::scale(glm::translate(glm::mat4(1.0f), g.center), g.size);
        m.colour = glm::vec4(g.color.r, g.color.g, g.color.b, 140) / 255.0f;
        m.flags = Engine::MESH_UNLIT | Engine::MESH_NO_FOG;
        list.addMesh(m);
    }
    renderer.render(view, list);
}

// Parses the level the start-up scene will load (the stored one), so that
// its load does not: the first use of the level content costs more than a
// frame. A level that cannot be read is left for the load to report.
void prepareLevelContent(GameSession& session) {
    if (session.gameManager()) return;  // a level is on already
    std::string name = "Level" + session.store().getString("level", "1") + "Scene";
    if (!session.content().hasScene(name)) name = GameSession::FALLBACK_SCENE;
    try {
        session.content().sceneDef(name);
    } catch (const Engine::ContentError&) {
    }
}

// --frame-times: one CSV line a frame, through a large buffer so that the
// file costs the frames next to nothing.
class FrameTimesFile {
public:
    bool open(const std::string& path, std::string& error) {
        file_.reset(std::fopen(path.c_str(), "w"));
        if (!file_) {
            error = "--frame-times " + path + ": cannot be written";
            return false;
        }
        std::setvbuf(file_.get(), nullptr, _IOFBF, 1 << 16);
        std::fputs("frame,wall_ms,steps,dropped_steps,scene_load,step_ms,render_ms\n", file_.get());
        return true;
    }
    // `dropped`: steps' worth of time given up this frame (more than the
    // most steps one frame may catch up on).
    void add(long long frame, double wallMs, int steps, double dropped, bool sceneLoad, double stepMs,
             double renderMs) {
        if (file_)
            std::fprintf(file_.get(), "%lld,%.3f,%d,%.3f,%d,%.3f,%.3f\n", frame, wallMs, steps, dropped,
                         sceneLoad ? 1 : 0, stepMs, renderMs);
    }

private:
    struct Close {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Close> file_;
};

}  // namespace

int runWindow(GameSession& session) {
    const RunOptions& o = session.options();
    Engine::WindowDefinition def;
    def.fullscreen = o.fullscreen;
    if (o.screenGiven) {
        def.width = o.screenWidth;
        def.height = o.screenHeight;
    }
    std::string error;
    auto window = Engine::Window::create(def, &error);
    if (!window) {
        std::fprintf(stderr, "skyling: no window: %s\n", error.c_str());
        return 1;
    }
    auto renderer = Engine::Renderer::create(&error);
    if (!renderer) {
        std::fprintf(stderr, "skyling: no renderer: %s\n", error.c_str());
        return 1;
    }
    auto uiRenderer = Engine::UiRenderer::create(&error);
    if (!uiRenderer) Engine::Log::warning("No UI renderer: " + error);
    Engine::RenderTargets renderTargets;
    auto ui = Engine::DebugUi::create({}, &error);
    if (!ui) Engine::Log::warning("No debug UI: " + error);
    GuiDebugConsole::setLabelDrawer(&drawConsoleLabel);

    glm::ivec2 drawable = window->drawableSize();
    Engine::Screen::setSize(drawable.x, drawable.y);
    session.applySafeArea();

    RunLoop loop(session, true);
    std::string message;
    if (!loop.prepare(message)) {
        std::fprintf(stderr, "skyling: %s\n", message.c_str());
        return loop.status();
    }
    FrameTimesFile frameTimes;
    if (!o.frameTimes.empty() && !frameTimes.open(o.frameTimes, message)) {
        std::fprintf(stderr, "skyling: %s\n", message.c_str());
        return EXIT_BAD_ARGUMENT;
    }
    long long frameIndex = 0;
    // What the first level's load and first frames would otherwise do, a
    // piece a frame from the second frame on (the first is shown as soon as
    // it can be): the rasteriser's code for each kind of draw, then the
    // level's content.
    int preparePiece = 0;
    bool prepared = false;

    Engine::SceneRenderer bridge;
    Engine::RenderList list;
    std::vector<Engine::WindowEvent> events;
    std::map<int64_t, int> fingers;  // pointer id -> engine finger id
    int nextFinger = 0;
    bool overlay = false, quit = false, screenshotNext = false;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    double accumulator = 0;
    double frameMs = 0;
    int stepsLastFrame = 0;
    const bool preview = !o.preview.empty();
    PreviewCamera previewCamera;
    Engine::Gizmos gizmos;

    while (!quit && !loop.finished()) {
        const auto frameStart = Clock::now();
        window->pollEvents(events);
        for (const auto& e : events) {
            using T = Engine::WindowEventType;
            // Window pixels from the top left; the engine's screen from the bottom left.
            const float x = e.position.x, y = static_cast<float>(drawable.y) - e.position.y;
            if (preview) {
                if (e.type == T::PointerDown) {
                    previewCamera.dragging = true;
                    previewCamera.lastPointer = e.position;
                } else if (e.type == T::PointerMove) {
                    previewCamera.drag(e.position);
                } else if (e.type == T::PointerUp) {
                    previewCamera.dragging = false;
                } else if (e.type == T::KeyDown) {
                    previewCamera.key(e);
                }
                if (e.type == T::PointerDown || e.type == T::PointerMove || e.type == T::PointerUp) continue;
            }
            if (Engine::LocalAdService::shared().showing()) {
                // The advert covers the game: it takes every press.
                if (e.type == T::PointerDown && drawable.x > 0 && drawable.y > 0)
                    Engine::LocalAdService::shared().pressAt(e.position.x / static_cast<float>(drawable.x),
                                                            e.position.y / static_cast<float>(drawable.y));
                if (e.type == T::PointerDown || e.type == T::PointerMove || e.type == T::PointerUp) continue;
            }
            switch (e.type) {
                case T::PointerDown: {
                    const int id = nextFinger++ % 1000;
                    fingers[e.pointerId] = id;
                    Engine::Input::fingerDown(id, x, y);
                    break;
                }
                case T::PointerMove:
                    if (auto it = fingers.find(e.pointerId); it != fingers.end()) Engine::Input::fingerMove(it->second, x, y);
                    break;
                case T::PointerUp:
                    if (auto it = fingers.find(e.pointerId); it != fingers.end()) {
                        Engine::Input::fingerUp(it->second, x, y);
                        fingers.erase(it);
                    }
                    break;
                case T::Paused: session.runtime().setPaused(true); break;
                case T::Resumed:
                    session.runtime().setPaused(false);
                    last = Clock::now();  // no catching up on the time spent away
                    break;
                case T::Resized:
                    drawable = e.size;
                    Engine::Screen::setSize(std::max(1, drawable.x), std::max(1, drawable.y));
                    session.applySafeArea();
                    break;
                case T::Quit: quit = true; break;
                case T::KeyDown:
                    if (e.key == Engine::Key::F1 && !e.repeat) overlay = !overlay;
                    if (e.key == Engine::Key::F12 && !e.repeat) screenshotNext = true;
                    if (e.key == Engine::Key::Escape) quit = true;
                    break;
                default: break;
            }
        }

        const auto now = Clock::now();
        const double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        stepsLastFrame = 0;
        double droppedSteps = 0;
        const int scenesBefore = session.runtime().scenesLoaded();
        if (!session.runtime().paused()) {
            droppedSteps = std::max(0.0, accumulator + elapsed - 5.0 / 60.0) * 60.0;
            accumulator = std::min(accumulator + elapsed, 5.0 / 60.0);
            while (accumulator >= 1.0 / 60.0 && stepsLastFrame < 5) {
                accumulator -= 1.0 / 60.0;
                if (!loop.beforeStep()) {
                    quit = true;
                    break;
                }
                session.step();
                loop.afterStep();
                ++stepsLastFrame;
            }
        }

        const bool sceneLoaded = session.runtime().scenesLoaded() != scenesBefore;
        const auto renderStart = Clock::now();
        if (frameIndex > 0 && !prepared && !preview) {
            if (!renderer->prepare(preparePiece++, drawable)) {
                prepareLevelContent(session);
                prepared = true;
            }
        }
        if (Engine::Scene* scene = session.runtime().scene()) {
            if (preview)
                drawPreview(*scene, *renderer, bridge, list, drawable, previewCamera, gizmos);
            else
                drawSceneCameras(*scene, *renderer, bridge, list, drawable, uiRenderer.get(), &renderTargets);
        }
        renderTargets.collect();
        if (ui) {
            g_frame = {ui.get(), drawable};
            ui->beginFrame(drawable, static_cast<float>(elapsed));
            session.runtime().runGui();
            if (uiRenderer) drawAdvertOverlay(*uiRenderer, ui.get(), drawable);
            if (session.showsContentProblem()) drawContentProblem(*ui, session.contentProblems().back(), drawable);
            if (overlay) {
                std::vector<std::pair<std::string, std::string>> texts;
                auto add = [&texts](std::string key, std::string value) { texts.emplace_back(std::move(key), std::move(value)); };
                char buffer[64];
                std::snprintf(buffer, sizeof buffer, "%.2f ms", frameMs);
                add("frame", buffer);
                add("steps", std::to_string(stepsLastFrame));
                add("scene", session.runtime().sceneName());
                if (auto* model = session.model()) {
                    add("level state", std::string(toString(model->levelState)));
                    const auto& p = model->player;
                    add("balloons", std::to_string(p.collectedBalloons));
                    add("gems", std::to_string(p.collectedGems));
                    add("grounded", p.isGrounded ? "yes" : "no");
                    std::snprintf(buffer, sizeof buffer, "%.1f %%", p.distanceTravelledPercentage);
                    add("progress", buffer);
                    add("multiplier", std::to_string(p.levelEndMultiplier));
                }
                if (auto* scene = session.runtime().scene())
                    add("delayed actions", std::to_string(scene->delayedActions().pendingCount()));
                std::vector<Engine::DebugUiLine> lines;
                for (const auto& [key, value] : texts) lines.push_back(Engine::DebugUiLine{key, value});
                ui->overlayWindow("Skyling", lines, {12, 12});
            }
            ui->endFrame();
            g_frame = {};
        }
        frameMs = std::chrono::duration<double, std::milli>(Clock::now() - renderStart).count();

        const bool timedShot = !o.screenshot.empty() && Engine::Time::time() + 1e-9 >= o.screenshotAt.value_or(0.0);
        if (screenshotNext || timedShot) {
            const std::string file = timedShot ? o.screenshot : (session.dataFolder() / screenshotName()).string();
            std::string why;
            if (Engine::Screenshot::capture(*renderer, file, &why))
                Engine::Log::info("Screenshot written to " + file);
            else
                Engine::Log::error("Screenshot failed: " + why);
            screenshotNext = false;
            if (timedShot) quit = true;
        }
        renderer->endFrame();
        window->swapBuffers();
        const auto frameEnd = Clock::now();
        using Ms = std::chrono::duration<double, std::milli>;
        frameTimes.add(frameIndex++, Ms(frameEnd - frameStart).count(), stepsLastFrame, droppedSteps, sceneLoaded,
                       Ms(renderStart - now).count(), Ms(frameEnd - renderStart).count());
    }
    GuiDebugConsole::setLabelDrawer(nullptr);
    return loop.finish();
}
