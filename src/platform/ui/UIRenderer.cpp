/*
 * Collects one draw command per visible graphic and hands them to Draw2D in the order the canvases
 * list them. Each graphic fills a mesh in its own space, which is then moved to screen pixels
 * here.
 */
#include "platform/ui/UIRenderer.h"

#include "platform/render/Draw2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace Cubrix {

std::vector<UIDrawCommand> UIRenderer::BuildDrawCommands() {
    std::vector<UIDrawCommand> commands;
    for (const DrawnGraphic& entry : Canvas::GraphicsInDrawOrder()) {
        // A mask chain with no overlap leaves a zero-sized clip, so nothing could show.
        if (entry.clipped && (entry.clip.size.x <= 0.0f || entry.clip.size.y <= 0.0f)) continue;
        // A see-through cover only catches pointers; drawn, it would still cost every pixel it covers.
        if (entry.graphic->vertexColor().a <= 0.0f) continue;
        UIDrawCommand command;
        entry.graphic->PopulateMesh(command.mesh, entry.placement.rect, entry.placement.pixelScale());
        if (command.mesh.empty()) continue;
        for (Vertex2D& vertex : command.mesh.vertices) vertex.position = entry.placement.ToScreen(vertex.position);
        command.texture = entry.graphic->mainTexture();
        // Otherwise the default width of -1 stays, which means no clipping.
        if (entry.clipped) command.clipRect = {entry.clip.min, entry.clip.size};
        commands.push_back(std::move(command));
    }
    return commands;
}

void UIRenderer::Render() {
    for (const UIDrawCommand& command : BuildDrawCommands())
        Draw2D::AddTriangles(command.mesh.vertices, command.mesh.indices, command.texture, command.clipRect);
}

}  // namespace Cubrix
