#pragma once
// Paints the fortune wheel's disc: one wedge per sector in its colour, closing the full turn, with a
// thin dark outline round the rim and between the wedges, and a gold hub. Outside the disc the
// picture is clear.

#include "assetgen/RgbaImage.h"

namespace Cubrix {

class WheelPainter {
public:
    static constexpr int PictureSize = 512;
    static constexpr glm::vec4 Outline{0.08f, 0.08f, 0.12f, 1.0f};
    static constexpr glm::vec4 Hub{0.95f, 0.7f, 0.15f, 1.0f};
    static constexpr float OutlinePixels = 3.0f;  // at PictureSize; thinner pictures scale it down
    static constexpr float HubShare = 0.125f;     // of the radius

    static RgbaImage Paint(int size = PictureSize);
    // The wedge under `degrees` anticlockwise from the top, in the wheel's own frame.
    static int SectorAt(float degrees);
};

}  // namespace Cubrix
