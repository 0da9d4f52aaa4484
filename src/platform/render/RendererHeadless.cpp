/*
 * Keeps just two things from the frames it is given: how many there were and the latest clear
 * colour. DrawFrame records both, and ReadFrame builds its picture from them on demand, so a
 * capture shows the background of the last frame drawn, or null before the first.
 */
#include "platform/render/RendererHeadless.h"

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"

namespace Cubrix {

// What is drawn counts as uploaded, as it is on a GPU: packed meshes that may drop their data do.
void RendererHeadless::DrawFrame(const RenderQueue& queue) {
    ++m_frames;
    for (const auto* list : {&queue.opaque(), &queue.transparent(), &queue.overlay()})
        for (const DrawItem& item : *list)
            if (Mesh& mesh = **item.mesh; mesh.dropDataAfterUpload) mesh.DropPackedData();
    m_clearColor = queue.camera() ? queue.camera()->backgroundColor : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
}

std::shared_ptr<Texture> RendererHeadless::ReadFrame() {
    if (m_frames == 0) return nullptr;
    const int width = Screen::width(), height = Screen::height();
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128, and 1.0 becomes 255.5,
    // which is cut to 255.
    glm::u8vec4 color(glm::clamp(m_clearColor, 0.0f, 1.0f) * 255.0f + 0.5f);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = color.r;
        pixels[i + 1] = color.g;
        pixels[i + 2] = color.b;
        pixels[i + 3] = color.a;
    }
    return Texture::FromRGBA(width, height, std::move(pixels));
}

}  // namespace Cubrix
