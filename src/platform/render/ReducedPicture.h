#pragma once
// A camera's world drawn into a small framebuffer of its own a few times a second, each time
// stretched with smoothing into a screen-sized copy that every frame then starts from (a new
// picture shows from the frame after the one that drew it): a backdrop behind a menu needs neither
// sharpness nor a new picture each frame, and a software renderer pays for every pixel it draws,
// smoothed ones most. Needs a current GL context, as RendererGL does.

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
    // The small picture's side for a frame side at the camera's pictureScale; at least a pixel.
    static int Side(int frameSide, float scale);

    // Whether the camera's picture must be drawn this frame (`now` in seconds). If so, the small
    // picture's framebuffer is bound with its viewport, to be cleared and drawn into before EndDraw.
    bool BeginDraw(const Camera& camera, int frameWidth, int frameHeight, double now);
    // The new small picture is stretched into the screen-sized copy at the next frame's CopyTo: a
    // software renderer draws it meanwhile on its own threads, while the frame waits for its cap.
    void EndDraw() { m_stretchDue = true; }
    // Copies the last stretched picture into `framebuffer` and leaves that bound with its viewport.
    void CopyTo(unsigned framebuffer);

    int width() const { return m_width; }
    int height() const { return m_height; }

    // The next camera that asks draws and shows its picture at once, whatever was drawn before.
    void Forget();
    // The GL context that made the framebuffers is gone: their names may already be another's.
    void Abandon();

private:
    void Resize(int width, int height, int frameWidth, int frameHeight);
    void Stretch();

    unsigned m_small = 0, m_smallColor = 0, m_smallDepth = 0;
    unsigned m_stretched = 0, m_stretchedColor = 0;
    int m_width = 0, m_height = 0, m_frameWidth = 0, m_frameHeight = 0;
    const Camera* m_camera = nullptr;
    double m_nextDraw = 0.0;
    bool m_stretchDue = false, m_drawnThisFrame = false, m_stretchedAny = false;
};

}  // namespace Cubrix
