#include "platform/render/ReducedPicture.h"

#include <algorithm>
#include <cmath>

#include <GLES3/gl3.h>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"

namespace Cubrix {

namespace {
// A frame a hair before the beat is on it: frame lengths added up never land on it exactly.
constexpr double kBeatTolerance = 1e-3;
}  // namespace

ReducedPicture::~ReducedPicture() {
    if (!m_framebuffer) return;
    glDeleteRenderbuffers(1, &m_color);
    glDeleteRenderbuffers(1, &m_depth);
    glDeleteFramebuffers(1, &m_framebuffer);
}

bool ReducedPicture::Wanted(const Camera& camera) { return camera.pictureScale < 1.0f || camera.picturesPerSecond > 0.0f; }

int ReducedPicture::Side(int frameSide, float scale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(frameSide) * std::clamp(scale, 0.0f, 1.0f))));
}

bool ReducedPicture::BeginDraw(const Camera& camera, int frameWidth, int frameHeight, double now) {
    const int width = Side(frameWidth, camera.pictureScale), height = Side(frameHeight, camera.pictureScale);
    const bool resized = width != m_width || height != m_height;
    if (resized) Resize(width, height);
    const double interval = camera.picturesPerSecond > 0.0f ? 1.0 / camera.picturesPerSecond : 0.0;
    const bool stale = resized || interval <= 0.0 || m_camera != &camera || now + kBeatTolerance >= m_nextDraw;
    if (!stale) return false;
    // On the beat while frames keep up; a late frame starts the beat again rather than draw twice.
    m_nextDraw = m_camera == &camera && now < m_nextDraw + interval ? m_nextDraw + interval : now + interval;
    m_camera = &camera;
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glViewport(0, 0, m_width, m_height);
    return true;
}

void ReducedPicture::CopyTo(unsigned framebuffer, int frameWidth, int frameHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, frameWidth, frameHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, frameWidth, frameHeight);
}

void ReducedPicture::Abandon() {
    m_framebuffer = m_color = m_depth = 0;
    m_width = m_height = 0;
    m_camera = nullptr;
}

void ReducedPicture::Resize(int width, int height) {
    if (!m_framebuffer) {
        glGenFramebuffers(1, &m_framebuffer);
        glGenRenderbuffers(1, &m_color);
        glGenRenderbuffers(1, &m_depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, m_color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("The reduced picture's frame buffer is incomplete");
    m_width = width;
    m_height = height;
}

}  // namespace Cubrix
