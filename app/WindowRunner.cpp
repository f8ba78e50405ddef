/*
 * Plays a game session in a window, one frame at a time. start() opens the window, creates the
 * renderer and the optional UI layers, prepares the loop and last of all builds the pointer
 * router, clock and pacer, which frame() uses without a check, so frame() may only follow a
 * start() that returned true. A frame hands out the window's events, runs the fixed steps the
 * clock grants, draws the scene and the GUI, takes a screenshot if one is due and swaps. What
 * lasts from frame to frame sits in one State; runWindow() is the blocking loop over these calls.
 */
#include "app/WindowRunner.h"

#include "app/AdvertOverlay.h"
#include "app/DeveloperOverlay.h"
#include "app/FixedStepClock.h"
#include "app/FramePacer.h"
#include "app/GameSession.h"
#include "app/LevelPreview.h"
#include "app/PointerRouter.h"
#include "app/RunLoop.h"
#include "app/SceneDrawer.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowEvent.h"
#include "engine/render/DebugUi.h"
#include "engine/render/Gizmos.h"
#include "engine/render/LabelStyle.h"
#include "engine/render/RenderTargets.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ScreenRect.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiRenderer.h"
#include "game/core/GuiDebugConsole.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <thread>

namespace {

// The label drawer is installed as a plain function with no state of its own, so it finds the UI
// and the drawable size here. frame() fills this just before the GUI pass and clears it after
// endFrame().
struct FrameContext {
    Engine::DebugUi* ui = nullptr;
    glm::ivec2 drawable{0};
};
FrameContext g_frame;

void drawConsoleLabel(const std::string& text, int fontSize) {
    // Outside the GUI pass there is nothing to draw into, so the label is dropped.
    if (!g_frame.ui) return;
    Engine::LabelStyle style;
    style.fontSize = static_cast<float>(fontSize);
    style.colour = glm::vec4(0, 0, 0, 1);
    style.alignment = Engine::TextAlignment::UpperLeft;
    g_frame.ui->label(text,
                      Engine::ScreenRect{0, 0, static_cast<float>(g_frame.drawable.x),
                                         static_cast<float>(g_frame.drawable.y)},
                      style);
}

// A level that failed to load, or progress that cannot be saved: said on
// screen over the game.
void drawProblem(Engine::DebugUi& ui, const std::string& problem, glm::ivec2 drawable) {
    Engine::LabelStyle style;
    // The text grows with the window: 960 pixels across give a size of 32, and anything narrower
    // than 480 keeps the floor of 16. The margin below equals this size, so at 960 the panel is
    // 896 wide.
    style.fontSize = std::max(16.0f, static_cast<float>(drawable.x) / 30.0f);
    // Light on a dark panel, below the level map: readable over sky and road.
    style.colour = glm::vec4(1.0f, 0.85f, 0.8f, 1.0f);
    style.background = glm::vec4(0.35f, 0.0f, 0.0f, 0.8f);
    style.alignment = Engine::TextAlignment::UpperCenter;
    const float margin = style.fontSize;
    ui.label(problem,
             Engine::ScreenRect{margin, static_cast<float>(drawable.y) * 0.22f,
                                static_cast<float>(drawable.x) - 2.0f * margin,
                                static_cast<float>(drawable.y) * 0.3f},
             style);
}

// The overlay sees the pointer too; a press that begins on it is the
// overlay's to its release, any other the game's.
class OverlayPointer {
public:
    // True when the event is the overlay's alone.
    bool take(const Engine::WindowEvent& e, Engine::DebugUi& ui) {
        using T = Engine::WindowEventType;
        if (e.type != T::PointerDown && e.type != T::PointerMove && e.type != T::PointerUp) return false;
        ui.pointerMoved(e.position);
        // Ownership is settled once, when a press begins. A further PointerDown during that press
        // skips this branch and goes to whoever owns the press already.
        if (e.type == T::PointerDown && !pressing_) {
            pressing_ = true;
            ownsPress_ = ui.overlayAt(e.position);
            if (ownsPress_) ui.pointerButton(true);
            return ownsPress_;
        }
        // Read before the release clears the flags, so that a PointerUp goes to the same side as
        // its PointerDown.
        const bool owned = pressing_ && ownsPress_;
        if (e.type == T::PointerUp && pressing_) {
            if (ownsPress_) ui.pointerButton(false);
            pressing_ = ownsPress_ = false;
        }
        return owned;
    }

private:
    bool pressing_ = false, ownsPress_ = false;
};

std::string screenshotName() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buffer[64];
    // The name comes to 30 characters for a four-digit year, so it fits the buffer with its
    // terminator.
    std::strftime(buffer, sizeof buffer, "screenshot-%Y%m%d-%H%M%S.png", &tm);
    return buffer;
}

// Parses the level the start-up scene will load (the stored one), so that
// its load does not: the first use of the level content costs more than a
// frame. A level that cannot be read is left for the load to report.
void prepareLevelContent(GameSession& session) {
    if (session.gameManager()) return;  // a level is on already
    // With nothing stored this gives "Level1Scene". A name the content does not have is replaced
    // by the fallback scene.
    std::string name = "Level" + session.store().getString("level", "1") + "Scene";
    if (!session.content().hasScene(name)) name = GameSession::FALLBACK_SCENE;
    try {
        session.content().sceneDef(name);
    } catch (const Engine::ContentError&) {
    }
}

// CPU time adds up over the process's threads, so between two calls it can grow by more than the
// wall time that passed.
double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// --frame-times: one CSV line a frame, through a large buffer so that the
// file costs the frames next to nothing.
class FrameTimesFile {
public:
    // Empties an existing file and writes the header. on() is true only once this has succeeded.
    bool open(const std::string& path, std::string& error) {
        file_.reset(std::fopen(path.c_str(), "w"));
        if (!file_) {
            error = "--frame-times " + path + ": cannot be written";
            return false;
        }
        // The buffer has to be set before the first write to the stream. Lines then reach the file
        // when 65536 bytes have gathered or when it is closed.
        std::setvbuf(file_.get(), nullptr, _IOFBF, 1 << 16);
        std::fputs("frame,wall_ms,steps,dropped_steps,scene_load,step_ms,render_ms,cpu_ms\n", file_.get());
        return true;
    }
    // `dropped`: steps' worth of time given up this frame (more than the
    // most steps one frame may catch up on).
    // `cpuMs`: CPU time of the whole process (the driver's threads too).
    void add(long long frame, double wallMs, int steps, double dropped, bool sceneLoad, double stepMs,
             double renderMs, double cpuMs) {
        // Does nothing when no file was opened, so frame() can call it without asking.
        if (file_)
            std::fprintf(file_.get(), "%lld,%.3f,%d,%.3f,%d,%.3f,%.3f,%.3f\n", frame, wallMs, steps, dropped,
                         sceneLoad ? 1 : 0, stepMs, renderMs, cpuMs);
    }

    bool on() const { return file_ != nullptr; }

private:
    // unique_ptr runs its deleter only on a non-null pointer, so fclose never gets null. Closing
    // also writes out the lines still in the buffer.
    struct Close {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Close> file_;
};

}  // namespace

// Members are destroyed in reverse order: the window is declared before the renderer and the UI
// objects, so it goes after them. Keep that order when adding members. The session is held by
// reference and must outlive the run.
struct WindowRun::State {
    explicit State(GameSession& s) : session(s), loop(s, true) {}

    GameSession& session;
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::Renderer> renderer;
    std::unique_ptr<Engine::UiRenderer> uiRenderer;
    Engine::RenderTargets renderTargets;
    std::unique_ptr<Engine::DebugUi> ui;
    // The drawable's size as last reported: read once in start(), then replaced by each Resized
    // event that reaches frame().
    glm::ivec2 drawable{0};
    RunLoop loop;
    FrameTimesFile frameTimes;
    long long frameIndex = 0;
    // What the first level's load and first frames would otherwise do, a
    // piece a frame from the second frame on (the first is shown as soon as
    // it can be): the rasteriser's code for each kind of draw, then the
    // level's content.
    int preparePiece = 0;
    // Set once the level's content has been tried too; no preparation runs after that.
    bool prepared = false;

    Engine::SceneRenderer bridge;
    Engine::RenderList list;
    std::vector<Engine::WindowEvent> events;
    bool preview = false;
    PreviewCamera previewCamera;
    Engine::Gizmos gizmos;
    std::unique_ptr<PointerRouter> pointers;
    DeveloperOverlay overlay;
    OverlayPointer overlayPointer;
    bool quit = false, screenshotNext = false;
    // The reason start() returned false. A run that did start gets its exit status from finish()
    // instead.
    int status = EXIT_OK;
    std::unique_ptr<FixedStepClock> clock;
    std::unique_ptr<FramePacer> pacer;
};

namespace {
using Clock = std::chrono::steady_clock;
// A steady clock does not jump when the system time is changed. The step clock, the pacer and the
// overlay are all given times from here, so their values share one origin.
double seconds() {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}
}  // namespace

WindowRun::WindowRun(GameSession& session) : s_(std::make_unique<State>(session)) {}
WindowRun::~WindowRun() {
    // The drawer is global and would otherwise stay installed after a run whose start() failed,
    // which does not reach finish().
    GuiDebugConsole::setLabelDrawer(nullptr);
}

int WindowRun::status() const {
    return s_->status;
}

// No window or no renderer ends the run with status 1, while a missing UI layer is only logged.
// Later failures take the loop's own status or EXIT_BAD_ARGUMENT. Each false return has set the
// status first.
bool WindowRun::start() {
    State& st = *s_;
    GameSession& session = st.session;
    const RunOptions& o = session.options();
    Engine::WindowDefinition def;
    def.fullscreen = o.fullscreen;
    // Without a size from the options the window definition keeps its default one.
    if (o.screenGiven) {
        def.width = o.screenWidth;
        def.height = o.screenHeight;
    }
    std::string error;
    st.window = Engine::Window::create(def, &error);
    if (!st.window) {
        std::fprintf(stderr, "skyling: no window: %s\n", error.c_str());
        st.status = 1;
        return false;
    }
    st.renderer = Engine::Renderer::create(&error);
    if (!st.renderer) {
        std::fprintf(stderr, "skyling: no renderer: %s\n", error.c_str());
        st.status = 1;
        return false;
    }
    // Both UI layers may stay null from here on, so code that uses them has to test the pointer,
    // as frame() does.
    st.uiRenderer = Engine::UiRenderer::create(&error);
    if (!st.uiRenderer) Engine::Log::warning("No UI renderer: " + error);
    st.ui = Engine::DebugUi::create({}, &error);
    if (!st.ui) Engine::Log::warning("No debug UI: " + error);
    Engine::Renderer::releaseShaderCompiler();
    GuiDebugConsole::setLabelDrawer(&drawConsoleLabel);

    // Size and safe area are set before loop.prepare(), so whatever it runs already finds the real
    // window's values.
    st.drawable = st.window->drawableSize();
    Engine::Screen::setSize(st.drawable.x, st.drawable.y);
    session.applySafeArea();

    std::string message;
    if (!st.loop.prepare(message)) {
        std::fprintf(stderr, "skyling: %s\n", message.c_str());
        st.status = st.loop.status();
        return false;
    }
    if (!o.frameTimes.empty() && !st.frameTimes.open(o.frameTimes, message)) {
        std::fprintf(stderr, "skyling: %s\n", message.c_str());
        st.status = EXIT_BAD_ARGUMENT;
        return false;
    }
    st.preview = !o.preview.empty();
    // The router keeps to the preview camera only in a preview and gets null otherwise. The camera
    // lives in State, so its address holds for the whole run.
    st.pointers = std::make_unique<PointerRouter>(st.preview ? &st.previewCamera : nullptr);
    // Started at the end of start(), so that the time spent opening the window and preparing is
    // not counted as time to catch up on.
    st.clock = std::make_unique<FixedStepClock>(seconds());
    st.pacer = std::make_unique<FramePacer>(st.window->displayHz());
    // Adding 0.5 before the cast rounds to the nearest whole rate: 59.94 is logged as 60, where
    // the cast alone would give 59.
    Engine::Log::info("window: frames paced at " +
                      std::to_string(static_cast<int>(1.0 / st.pacer->intervalSeconds() + 0.5)) + " Hz" +
                      (st.window->vsync() ? " when vsync does not wait" : " (no vsync)"));
    return true;
}

double WindowRun::secondsToNextFrame() const {
    const State& st = *s_;
    // Gives 0 as long as start() has not built the window and the pacer.
    return st.pacer && st.window ? st.pacer->waitAfterFrame(seconds(), st.window->vsync()) : 0.0;
}

bool WindowRun::frame() {
    State& st = *s_;
    // A call after the run has ended does nothing and returns false again.
    if (st.quit || st.loop.finished()) return false;
    GameSession& session = st.session;
    const RunOptions& o = session.options();
    auto& window = st.window;
    auto& renderer = st.renderer;
    auto& ui = st.ui;
    glm::ivec2& drawable = st.drawable;
    bool& quit = st.quit;
    FixedStepClock& clock = *st.clock;
    RunLoop& loop = st.loop;
    {
        const auto frameStart = Clock::now();
        st.pacer->frameStarted(seconds(), window->vsync());
        // The process clock is read only when a frame-times file is open; other runs are spared
        // the calls.
        const double cpuStart = st.frameTimes.on() ? processCpuMs() : 0.0;
        window->pollEvents(st.events);
        for (const auto& e : st.events) {
            using T = Engine::WindowEventType;
            // An event goes to the overlay first, then to the pointer router, then to the switch,
            // and stops at the first that takes it.
            if (st.overlay.shown() && ui && st.overlayPointer.take(e, *ui)) continue;
            if (st.pointers->route(e, drawable)) continue;
            switch (e.type) {
                case T::Paused:
                    session.runtime().setPaused(true);
                    break;
                case T::Resumed:
                    session.runtime().setPaused(false);
                    clock.resume(seconds());  // no catching up on the time spent away
                    break;
                case T::Resized:
                    drawable = e.size;
                    // A window may report a zero size. The game is told at least 1 by 1, so a
                    // ratio of width to height stays finite, while the drawable keeps the reported
                    // size.
                    Engine::Screen::setSize(std::max(1, drawable.x), std::max(1, drawable.y));
                    session.applySafeArea();
                    break;
                case T::Quit:
                    quit = true;
                    break;
                case T::KeyDown:
                    // Key repeats are ignored, or holding F1 down would flicker the overlay and
                    // holding F12 would ask for a shot again and again.
                    if (e.key == Engine::Key::F1 && !e.repeat) st.overlay.toggle();
                    if (e.key == Engine::Key::F12 && !e.repeat) st.screenshotNext = true;
                    if (e.key == Engine::Key::Escape) quit = true;
                    break;
                default:
                    break;
            }
        }

        const auto stepStart = Clock::now();
        // Compared after the steps: a changed count marks the frame in the CSV as one that loaded
        // a scene.
        const int scenesBefore = session.runtime().scenesLoaded();
        const FixedStepClock::Frame frame = clock.frame(seconds(), session.runtime().paused());
        int steps = 0;
        // The clock may grant no step on a fast display and several after a slow frame. The
        // counter holds the steps really run, fewer than granted if the loop ends early.
        for (; steps < frame.steps; ++steps) {
            // A refusal ends the run, but this frame is still drawn and timed to its end.
            if (!loop.beforeStep()) {
                quit = true;
                break;
            }
            session.step();
            loop.afterStep();
        }

        const bool sceneLoaded = session.runtime().scenesLoaded() != scenesBefore;
        const auto renderStart = Clock::now();
        // One piece a frame until prepare() has none left. With three pieces, frames 1 to 3
        // prepare them, and frame 4 gets false and parses the level instead.
        if (st.frameIndex > 0 && !st.prepared && !st.preview) {
            if (!renderer->prepare(st.preparePiece++, drawable)) {
                prepareLevelContent(session);
                st.prepared = true;
            }
        }
        if (Engine::Scene* scene = session.runtime().scene()) {
            if (st.preview)
                drawPreview(*scene, *renderer, st.bridge, st.list, drawable, st.previewCamera, st.gizmos);
            else
                drawSceneCameras(*scene, *renderer, st.bridge, st.list, drawable, st.uiRenderer.get(),
                                 &st.renderTargets);
        }
        st.renderTargets.collect();
        if (ui) {
            g_frame = {ui.get(), drawable};
            ui->beginFrame(drawable, static_cast<float>(frame.elapsed));
            session.runtime().runGui();
            if (st.uiRenderer) drawAdvertOverlay(*st.uiRenderer, ui.get(), drawable);
            if (const std::string* problem = session.shownProblem()) drawProblem(*ui, *problem, drawable);
            if (st.overlay.shown()) st.overlay.draw(*ui, session);
            ui->endFrame();
            g_frame = {};
        }
        // This time stops before the screenshot and the swap, so it is shorter than render_ms in
        // the CSV, which covers both. It is reported while the overlay is hidden too.
        st.overlay.frameDone(
            seconds(), std::chrono::duration<double, std::milli>(Clock::now() - renderStart).count(), steps);

        // The small tolerance absorbs rounding in the summed game time: 1.9999999999 counts as
        // having reached 2. Without a given time the shot is due at once.
        const bool timedShot =
            !o.screenshot.empty() && Engine::Time::time() + 1e-9 >= o.screenshotAt.value_or(0.0);
        if (st.screenshotNext || timedShot) {
            // If F12 and the timed shot fall in the same frame, one picture is written, to the
            // path from the options.
            const std::string file =
                timedShot ? o.screenshot : (session.dataFolder() / screenshotName()).string();
            std::string why;
            // Captured before the swap, since a back buffer's contents are undefined after it.
            if (Engine::Screenshot::capture(*renderer, file, &why))
                Engine::Log::info("Screenshot written to " + file);
            else
                Engine::Log::error("Screenshot failed: " + why);
            st.screenshotNext = false;
            // Ends the run even if the capture failed; the condition stays true, so the shot would
            // otherwise be tried again every frame.
            if (timedShot) quit = true;
        }
        renderer->endFrame();
        window->swapBuffers();
        const auto frameEnd = Clock::now();
        using Ms = std::chrono::duration<double, std::milli>;
        // wall_ms includes the swap and any wait for vsync in it, but not the sleep in
        // runWindow(). The frame index has to advance here even without a file, because the
        // preparation above waits for it to pass 0.
        st.frameTimes.add(st.frameIndex++, Ms(frameEnd - frameStart).count(), steps, frame.droppedSteps,
                          sceneLoaded, Ms(renderStart - stepStart).count(),
                          Ms(frameEnd - renderStart).count(),
                          st.frameTimes.on() ? processCpuMs() - cpuStart : 0.0);
    }
    return !st.quit && !st.loop.finished();
}

int WindowRun::finish() {
    GuiDebugConsole::setLabelDrawer(nullptr);
    return s_->loop.finish();
}

// A failed start returns its status without finish(), so no final dump is written. The sleep comes
// only between frames, not after the last one.
int runWindow(GameSession& session) {
    WindowRun run(session);
    if (!run.start()) return run.status();
    while (run.frame()) {
        // No faster than the display shows: the rest of the machine keeps its CPU.
        if (const double wait = run.secondsToNextFrame(); wait > 0.0)
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    return run.finish();
}
