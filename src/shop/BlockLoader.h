#pragma once
// The block catalogue: which blocks the shop offers, at what price and on which tab. Chooses the rows
// in use (the shipped catalogue, or a sound one fetched from the content server), hands them to the
// shop, makes a block's button, and answers the purchase box's price and icon look-ups.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "shop/BlockCatalogueText.h"

namespace Cubrix {

class Button;
class GameObject;
class Image;
struct Sprite;

class BlockLoader : public Component {
public:
    using BlockProps = BlockCatalogueText::Row;
    struct BlockSprite {
        enum class Type { Normal = 0, Half = 1, L_Type = 2, Triangular = 3 };
        Type spType = Type::Normal;
        std::shared_ptr<Sprite> sprite;  // none: the block is not offered
    };

    static inline Ref<BlockLoader> m_instance;

    BlockCatalogueText m_shippedCatalogue;         // the catalogue shipped with the app, as read
    std::vector<BlockSprite> m_blockSprites;       // indexed by block id
    Ref<GameObject> m_blockButtonTemplate;         // children "Image" and "Info"/"Text_Price"; one "_" in its name
    int m_defaultBlockIndex = 25;
    std::string m_blockDataSaveKey = "BD";
    bool m_isDataLoaded = false;
    std::vector<BlockProps> m_blockProps;  // the rows in use, in catalogue order

    static constexpr float ReloadDelay = 0.1f;
    static constexpr size_t MaxDownloadBytes = 256 * 1024;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Hands the rows in use to the current scene's shop, which builds its tabs from them.
    void LoadBlocks();
    void LoadBlockData() { LoadBlocks(); }
    // Chooses the rows in use: a catalogue fetched in an earlier run while it still fits, else the
    // shipped one.
    void ReadData();
    // A button for `row` inside `grid`: the block's icon, its price tag unless it is free or bought,
    // and a click that chooses it in the shop. None when the block has no icon.
    Button* BuildButton(const BlockProps& row, GameObject& grid) const;
    // Of the first row with `index`; 0 when there is none.
    int GetBlockPrice(int index) const;
    // Gives `icon` the picture of the first row with `index`, cut to its shape; no row leaves it.
    void GetBlockIcon(Image& icon, int index) const;
    // Fetches the server's catalogue once; a sound one is used at once and kept under "BD" for later runs.
    Routine IE_LoadBlockData();

    // Empty when `catalogue` can stand in for the shipped one: every row parses, names a block that
    // has an icon, sits on one of `tabCount` tabs, costs 0 or more, and no block comes twice.
    // Otherwise the first fault found.
    std::string CatalogueFault(const BlockCatalogueText& catalogue, int tabCount) const;

private:
    bool HasIcon(int index) const;
    const BlockProps* FindRow(int index) const;
    void AcceptDownload(const std::string& text);

    bool m_rowsChosen = false;
};

}  // namespace Cubrix
