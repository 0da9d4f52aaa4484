#pragma once
// A sprite or a plain colour: drawn whole, nine-sliced, or partly filled (progress bars, icons).

#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/ImageFill.h"
#include "platform/ui/Sprite.h"

namespace Cubrix {

enum class ImageType { Simple, Sliced, Filled };

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;  // none: a plain colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;              // see the origin enumerations of ImageFill.h
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool preserveAspect = false;

    void PopulateMesh(UIMesh& mesh, const UIRect& rect, float pixelScale) override;
    std::shared_ptr<Texture> mainTexture() const override;

private:
    UIRect AspectFitted(const UIRect& rect) const;
    void AddSliced(UIMesh& mesh, const UIRect& rect) const;
    void AddFilled(UIMesh& mesh, const UIRect& rect) const;
    glm::vec4 spriteUV() const;
};

}  // namespace Cubrix
