/*
 * Keeps two framebuffers: a small one that the camera's world is drawn into and a frame-sized one
 * that holds its smoothed enlargement. BeginDraw decides whether a new picture is due and binds
 * the small one, EndDraw marks it as waiting, and CopyTo puts the enlargement into the frame.
 * CopyTo comes after BeginDraw within a frame: it needs the sizes and framebuffers set up there,
 * and it clears the flag that tells a picture drawn this frame from an older one.
 */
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

// Leaves the framebuffer bound, which the completeness checks in Resize rely on. The renderbuffer
// gets new storage, so whatever it held is lost.
void Attach(unsigned framebuffer, GLenum attachment, unsigned renderbuffer, GLenum format, int width, int height) {
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, renderbuffer);
}
}  // namespace

ReducedPicture::~ReducedPicture() {
    // Resize makes all five names together, so m_small stands for the lot; it is 0 before the
    // first Resize and after Abandon.
    if (!m_small) return;
    const GLuint renderbuffers[] = {m_smallColor, m_smallDepth, m_stretchedColor};
    const GLuint framebuffers[] = {m_small, m_stretched};
    glDeleteRenderbuffers(3, renderbuffers);
    glDeleteFramebuffers(2, framebuffers);
}

bool ReducedPicture::Wanted(const Camera& camera) {
    return camera.pictureScale < 1.0f || camera.picturesPerSecond > 0.0f || camera.pictureShade.a > 0.0f;
}

int ReducedPicture::Side(int frameSide, float scale) {
    // Rounds to the nearest pixel: 1080 at 0.25 gives 270, while 1 at 0.25 rounds to 0 and is
    // raised to 1.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(frameSide) * std::clamp(scale, 0.0f, 1.0f))));
}

bool ReducedPicture::BeginDraw(const Camera& camera, int frameWidth, int frameHeight, double now) {
    const int width = Side(frameWidth, camera.pictureScale), height = Side(frameHeight, camera.pictureScale);
    const bool resized = width != m_width || height != m_height || frameWidth != m_frameWidth || frameHeight != m_frameHeight;
    if (resized) Resize(width, height, frameWidth, frameHeight);
    const double interval = camera.picturesPerSecond > 0.0f ? 1.0 / camera.picturesPerSecond : 0.0;
    // With 10 pictures a second and the next due at 2.0, a frame at 2.03 draws and sets 2.1; a
    // frame at 2.15 has missed a whole interval and sets 2.25.
    const bool stale = resized || interval <= 0.0 || m_camera != &camera || now + kBeatTolerance >= m_nextDraw;
    if (!stale) return false;
    // On the beat while frames keep up; a late frame starts the beat again rather than draw twice.
    m_nextDraw = m_camera == &camera && now < m_nextDraw + interval ? m_nextDraw + interval : now + interval;
    m_camera = &camera;
    // This draw would overwrite a picture still waiting, so that one is stretched first, and
    // before the bind below because Stretch changes both bindings.
    if (m_stretchDue) Stretch();
    m_drawnThisFrame = true;
    glBindFramebuffer(GL_FRAMEBUFFER, m_small);
    glViewport(0, 0, m_width, m_height);
    return true;
}

void ReducedPicture::CopyTo(unsigned framebuffer) {
    // The first picture is needed at once; any later one drawn this frame waits for the next.
    if (m_stretchDue && (!m_stretchedAny || !m_drawnThisFrame)) Stretch();
    m_drawnThisFrame = false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_stretched);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, m_frameWidth, m_frameHeight, 0, 0, m_frameWidth, m_frameHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, m_frameWidth, m_frameHeight);
}

void ReducedPicture::Stretch() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_small);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_stretched);
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_frameWidth, m_frameHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    m_stretchDue = false;
    m_stretchedAny = true;
}

void ReducedPicture::Forget() {
    // A null camera matches no caller, so the next BeginDraw draws, and CopyTo then stretches
    // without waiting a frame. Framebuffers and sizes are kept.
    m_camera = nullptr;
    m_stretchDue = m_stretchedAny = false;
}

void ReducedPicture::Abandon() {
    // The names are zeroed, not deleted. Zero sizes differ from every result of Side, so the next
    // BeginDraw goes through Resize, which makes new names.
    m_small = m_smallColor = m_smallDepth = m_stretched = m_stretchedColor = 0;
    m_width = m_height = m_frameWidth = m_frameHeight = 0;
    m_camera = nullptr;
    m_stretchDue = m_drawnThisFrame = m_stretchedAny = false;
}

void ReducedPicture::Resize(int width, int height, int frameWidth, int frameHeight) {
    if (!m_small) {
        glGenFramebuffers(1, &m_small);
        glGenFramebuffers(1, &m_stretched);
        glGenRenderbuffers(1, &m_smallColor);
        glGenRenderbuffers(1, &m_smallDepth);
        glGenRenderbuffers(1, &m_stretchedColor);
    }
    Attach(m_stretched, GL_COLOR_ATTACHMENT0, m_stretchedColor, GL_RGBA8, frameWidth, frameHeight);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("The stretched picture's frame buffer is incomplete");
    Attach(m_small, GL_COLOR_ATTACHMENT0, m_smallColor, GL_RGBA8, width, height);
    Attach(m_small, GL_DEPTH_ATTACHMENT, m_smallDepth, GL_DEPTH_COMPONENT24, width, height);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("The reduced picture's frame buffer is incomplete");
    // New storage has undefined contents, so neither a waiting picture nor an earlier stretched
    // one counts any more.
    m_stretchDue = m_stretchedAny = false;
    m_width = width;
    m_height = height;
    m_frameWidth = frameWidth;
    m_frameHeight = frameHeight;
}

}  // namespace Cubrix
