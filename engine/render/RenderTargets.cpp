/*
 * Draws a camera's view into the texture it targets, using GL objects kept in one Target for each
 * live RenderTexture. A draw with a pending request finds or builds the Target, clears it to
 * transparent, lets the SceneRenderer fill the view and list, has the Renderer draw them, and
 * hands the colour texture's name back through markRendered. Targets hold their RenderTexture
 * weakly, so they don't keep it alive; collect drops those whose texture is gone. All of it needs
 * the GL context to be current.
 */
#include "engine/render/RenderTargets.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

namespace Engine {

struct RenderTargets::Target {
    std::weak_ptr<RenderTexture> texture;
    // The address identifies the texture without locking the weak pointer. A new RenderTexture may
    // get the address of a deleted one, so draw also checks that the weak pointer has not expired.
    const RenderTexture* key = nullptr;
    GLuint framebuffer = 0, colour = 0, depth = 0;

    // GL ignores the name 0 in these calls, so a Target whose objects were not all made can be
    // destroyed too.
    ~Target() {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &colour);
        glDeleteRenderbuffers(1, &depth);
    }

    bool build(int width, int height) {
        glGenTextures(1, &colour);
        glBindTexture(GL_TEXTURE_2D, colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps, and this texture has only level 0, so
        // without this line it would be incomplete for sampling.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (status == GL_FRAMEBUFFER_COMPLETE) return true;
        Log::error("render texture " + std::to_string(width) + "x" + std::to_string(height) +
                   ": framebuffer incomplete (" + std::to_string(status) + "); it stays empty");
        return false;
    }
};

RenderTargets::RenderTargets() = default;
RenderTargets::~RenderTargets() = default;

void RenderTargets::draw(const Scene& scene, const Camera& camera, Renderer& renderer, SceneRenderer& bridge,
                         RenderList& list) {
    const std::shared_ptr<RenderTexture>& texture = camera.targetTexture;
    if (!texture || !texture->renderPending()) return;
    auto found = std::find_if(targets_.begin(), targets_.end(), [&](const auto& t) {
        return t->key == texture.get() && !t->texture.expired();
    });
    if (found == targets_.end()) {
        auto target = std::make_unique<Target>();
        target->texture = texture;
        target->key = texture.get();
        const bool built = target->build(texture->width(), texture->height());
        targets_.push_back(std::move(target));
        found = targets_.end() - 1;
        if (!built) {
            texture->markRendered(0);
            return;
        }
    }
    const Target& target = **found;
    const glm::ivec2 size(texture->width(), texture->height());
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, size.x, size.y);
    // glClear obeys the scissor box and the write masks, so whatever earlier drawing left in them
    // must be reset before the clear.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    RenderView view;
    bridge.collect(scene, camera, size, view, list);
    view.drawSky = false;
    // A fog span of zero makes the renderer send a fog factor of 0.
    view.environment.fogEnd = view.environment.fogStart;
    renderer.render(view, list);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    texture->markRendered(target.colour);
}

void RenderTargets::collect() {
    std::erase_if(targets_, [](const auto& t) { return t->texture.expired(); });
}

}  // namespace Engine
