#pragma once
// The block catalogue: which blocks the shop offers, at what price and on which tab. Builds one
// button per catalogue row in the shop's tab grids, marks the blocks still to be bought, answers the
// purchase box's price and icon look-ups, and fetches a newer catalogue from the content server,
// which replaces the shipped one only when every row of it is sound.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace Cubrix {

class Button;
class GameObject;
class Image;
struct Sprite;

class BlockLoader : public Component {
public:
    struct BlockProps {
        int index = 0;
        int price = 0;
        int tabID = 0;
    };
    struct BlockSprite {
        enum class Type { Normal = 0, Half = 1, L_Type = 2, Triangular = 3 };
        Type spType = Type::Normal;
        std::shared_ptr<Sprite> sprite;  // none: the block is not offered
    };

    static inline Ref<BlockLoader> m_instance;

    std::string m_blocksDataText;          // the catalogue shipped with the app
    std::vector<BlockSprite> m_blockSprites;  // indexed by block id
    Ref<GameObject> m_blockButtonTemplate;         // children "Image" and "Info"/"Text_Price"; one "_" in its name
    int m_defaultBlockIndex = 25;
    int m_minRowCount = 5;
    std::string m_blockDataSaveKey = "BD";
    bool m_isDataLoaded = false;
    std::vector<BlockProps> m_blockProps;
    std::vector<int> m_blockCountInTab;

    static constexpr float ReloadDelay = 0.1f;
    static constexpr size_t MaxDownloadBytes = 256 * 1024;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Re-reads the catalogue and builds every tab's buttons in the current scene's shop.
    void LoadBlocks();
    void LoadBlockData() { LoadBlocks(); }
    void ReadData();
    // Of the first row with `index`; 0 when there is none.
    int GetBlockPrice(int index) const;
    // Gives `icon` the picture of the first row with `index`, cut to its shape; no row leaves it.
    void GetBlockIcon(Image& icon, int index) const;
    // Fetches the server's catalogue once; a sound one is kept under "BD" and used from then on.
    Routine IE_LoadBlockData();

    // Empty when `text` can stand in for the shipped catalogue: every row parses, names a block
    // that has an icon, sits on one of `tabCount` tabs, costs 0 or more, and no block comes twice.
    // Otherwise the first fault found.
    std::string CatalogueFault(std::string_view text, int tabCount) const;

private:
    bool HasIcon(int index) const;
    const BlockProps* FindRow(int index) const;
    void AcceptDownload(std::string text);
    void BuildButton(const BlockProps& row, GameObject& grid);

    std::string m_activeText;  // the catalogue in use: the shipped one or a sound downloaded one
};

}  // namespace Cubrix
