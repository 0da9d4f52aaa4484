#pragma once
// Size of the drawable screen in pixels. The window backend keeps it current.

namespace Cubrix {

class Screen {
public:
    static int width() { return s_width; }
    static int height() { return s_height; }
    static void SetSize(int width, int height) {
        s_width = width > 0 ? width : 1;
        s_height = height > 0 ? height : 1;
    }

private:
    static inline int s_width = 1280;
    static inline int s_height = 720;
};

}  // namespace Cubrix
