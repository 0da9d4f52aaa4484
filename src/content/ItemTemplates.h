#pragma once
// The objects that blocks spawn, named by the block table's "item" setting: the banner's board
// with its text, the ladder's trigger volume, burning dynamite, the blast it leaves, and the
// creatures. Only the object trees live here; the behaviours that drive them are added on top.

#include <memory>
#include <string_view>

namespace Cubrix {

class GameObject;
class Material;

class ItemTemplates {
public:
    // "BannerBoard": the board's first child "Text" carries an outlined 3D text, placed just in
    // front of the banner cloth and readable from the room side.
    static GameObject& CreateBannerBoard();
    // "LadderTrigger": a trigger box over the climbing side of the ladder's voxel.
    static GameObject& CreateLadderTrigger();
    // "DynamiteBurning": the dynamite cube, swelling as its fuse hisses.
    static GameObject& CreateDynamiteBurning(std::shared_ptr<Material> material);
    // "DynamiteExplosion": fire and smoke bursts with the blast sound.
    static GameObject& CreateDynamiteExplosion();

    // The template that a block row's item name stands for; null for a name no template has.
    static GameObject* CreateSpawnedItem(std::string_view name, std::shared_ptr<Material> material);
};

}  // namespace Cubrix
