#pragma once
// A camera's world drawn into a small framebuffer of its own, a few times a second, and stretched
// over the frame with smoothing every frame: a backdrop behind a menu needs neither sharpness nor
// a new picture each frame, and a software renderer pays for every pixel drawn.
// Needs a current GL context, as RendererGL does.

namespace Cubrix {

class Camera;

class ReducedPicture {
public:
    ReducedPicture() = default;
    ~ReducedPicture();
    ReducedPicture(const ReducedPicture&) = delete;
    ReducedPicture& operator=(const ReducedPicture&) = delete;

    // Whether the camera draws this way rather than straight into the frame.
    static bool Wanted(const Camera& camera);
    // The picture's size for a frame of this size at the camera's pictureScale; at least a pixel.
    static int Side(int frameSide, float scale);

    // Whether the camera's picture must be drawn this frame (`now` in seconds). If so, the
    // picture's framebuffer is bound with its viewport, ready to be cleared and drawn into.
    bool BeginDraw(const Camera& camera, int frameWidth, int frameHeight, double now);
    // Stretches the last picture over the whole of `framebuffer` and leaves that bound.
    void CopyTo(unsigned framebuffer, int frameWidth, int frameHeight) const;

    // The next camera that asks draws at once, whatever was drawn before.
    void Forget() { m_camera = nullptr; }
    // The GL context that made the framebuffer is gone: its names may already be another's.
    void Abandon();

private:
    void Resize(int width, int height);

    unsigned m_framebuffer = 0, m_color = 0, m_depth = 0;
    int m_width = 0, m_height = 0;
    const Camera* m_camera = nullptr;
    double m_nextDraw = 0.0;
};

}  // namespace Cubrix
