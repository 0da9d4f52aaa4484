/*
 * Adds text to toggle blocks: the base class does the ordinary work first, then the text editor is
 * opened or the stored text is put on the board.
 */
#include "blocks/VoxelBannerEvents.h"

#include "blocks/VoxelEventsLinks.h"
#include "blocks/VoxelLadderEvents.h"
#include "platform/core/Transform.h"
#include "platform/render/TextLabel3D.h"
#include "world/BannerInfo.h"
#include "world/Chunk.h"
#include "world/Engine.h"

namespace Cubrix {

bool VoxelBannerEvents::CanPlace(VoxelInfo& voxelInfo) { return VoxelLadderEvents::HangsOnSide(voxelInfo); }

void VoxelBannerEvents::OnButtonClick(ButtonTypes buttonType, VoxelInfo& voxelInfo) {
    VoxelToggleEvents::OnButtonClick(buttonType, voxelInfo);
    // Buttons other than toggle end with the base class; without the hook, toggling opens no
    // editor.
    if (buttonType == ButtonTypes::toggle && VoxelEventsLinks::showBannerText) VoxelEventsLinks::showBannerText(voxelInfo);
}

// The board's first child carries the text label.
void VoxelBannerEvents::OnBlockSetSimple(Chunk& chunk, const Index& voxelIndex, uint16_t dir) {
    // Must come first: the board fetched below is the object spawned for this voxel.
    VoxelToggleEvents::OnBlockSetSimple(chunk, voxelIndex, dir);
    Engine* engine = Engine::EngineInstance.get();
    GameObject* board = chunk.GetSpawnedObject(voxelIndex);
    // If any link is absent, the label keeps the text of its template. The stored text is found by
    // chunk index and voxel index together.
    if (!engine || !engine->m_bannerInfo || !board || board->transform().childCount() == 0) return;
    if (TextLabel3D* label = board->transform().GetChild(0)->gameObject().GetComponent<TextLabel3D>())
        label->text = engine->m_bannerInfo->GetBannerText(chunk.ChunkIndex, voxelIndex);
}

}  // namespace Cubrix
