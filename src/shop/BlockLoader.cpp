/*
 * Settles which catalogue rows are in use and turns them into shop buttons, prices and icons.
 * ReadData takes the saved catalogue if CatalogueFault finds nothing wrong with it, else the
 * shipped one; the download begun in Start can replace either through AcceptDownload. LoadBlocks
 * passes the result, m_blockProps, to the shop, and m_rowsChosen keeps it from choosing again.
 * Sprites are indexed by block id, so HasIcon has to come before each access to m_blockSprites.
 */
#include "shop/BlockLoader.h"

#include <algorithm>
#include <set>

#include "environment/SoundController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/net/ContentServer.h"
#include "platform/net/HttpClient.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shop/ShopController.h"
#include "state/Global.h"

namespace Cubrix {

namespace {

// Half slabs, stairs and slopes show a cube of their material with the shape cut out of it.
void ApplyShape(Image& image, BlockLoader::BlockSprite::Type type) {
    using Type = BlockLoader::BlockSprite::Type;
    switch (type) {
    // Returns rather than breaks, so a full cube skips the change to Filled below and the image
    // keeps the type it had.
    case Type::Normal: return;
    case Type::Half:
        image.fillMethod = FillMethod::Vertical;
        image.fillOrigin = static_cast<int>(OriginVertical::Bottom);
        image.fillAmount = 0.5f;
        break;
    case Type::L_Type:
        image.fillMethod = FillMethod::Radial360;
        image.fillOrigin = static_cast<int>(Origin360::Right);
        // Three quarters of a full turn are drawn; the empty quarter gives the L shape.
        image.fillAmount = 0.75f;
        break;
    case Type::Triangular:
        image.fillMethod = FillMethod::Radial90;
        image.fillOrigin = static_cast<int>(Origin90::BottomRight);
        // The sweep is a quarter turn around the corner, so 0.51 of it is 45.9 degrees, just past
        // the diagonal.
        image.fillAmount = 0.51f;
        break;
    }
    image.type = ImageType::Filled;
}

// Gives 0 while there is no shop. CatalogueFault then refuses any catalogue, because no tab number
// is below 0 and valid at once.
int TabCount() {
    ShopController* shop = ShopController::m_instance.get();
    return shop ? static_cast<int>(shop->m_scrollLists.size()) : 0;
}

}  // namespace

void BlockLoader::Awake() { m_instance = this; }

void BlockLoader::Start() {
    DontDestroyOnLoad(gameObject());
    // Every later scene's shop builds its buttons from this template, too.
    if (GameObject* button = m_blockButtonTemplate.get()) DontDestroyOnLoad(*button);
    if (!ContentServer::BaseUrl().empty()) StartCoroutine(IE_LoadBlockData());
}

void BlockLoader::OnDestroy() {
    if (m_instance.get() == this) m_instance = nullptr;
}

// Stops at the first fault, in the order of the checks. With 7 tabs the row "25,100,7" fails even
// if block 25 has an icon, since the tabs run from 0 to 6.
std::string BlockLoader::CatalogueFault(const BlockCatalogueText& catalogue, int tabCount) const {
    if (!catalogue.invalidRows.empty()) return "row \"" + PrintableText(catalogue.invalidRows.front()) + "\" is not three integers";
    if (catalogue.rows.empty()) return "it has no rows";
    std::set<int> seen;
    for (const BlockProps& row : catalogue.rows) {
        const std::string name = "block " + std::to_string(row.index);
        if (!HasIcon(row.index)) return name + " is not a block the shop can offer";
        if (row.tabID < 0 || row.tabID >= tabCount) return name + " is on tab " + std::to_string(row.tabID) + ", which does not exist";
        if (row.price < 0) return name + " has a price below zero";
        if (!seen.insert(row.index).second) return name + " is listed twice";
    }
    return {};
}

bool BlockLoader::HasIcon(int index) const {
    // Id 0 never counts as a block. The range checks must stay in front of the element access.
    return index > 0 && static_cast<size_t>(index) < m_blockSprites.size() && m_blockSprites[static_cast<size_t>(index)].sprite;
}

void BlockLoader::ReadData() {
    // Set whichever catalogue wins, even an empty one, so the choice is made once and later
    // LoadBlocks calls reuse it.
    m_rowsChosen = true;
    // A catalogue fetched earlier stays in use while it still fits this version's blocks and tabs.
    if (ObscuredPrefs::HasKey(m_blockDataSaveKey)) {
        BlockCatalogueText stored = BlockCatalogueText::Parse(ObscuredPrefs::GetString(m_blockDataSaveKey));
        if (CatalogueFault(stored, TabCount()).empty()) {
            m_blockProps = std::move(stored.rows);
            return;
        }
    }
    // The shipped rows do not pass through CatalogueFault; only their unreadable lines are logged.
    // A row without an icon can therefore get as far as BuildButton, which answers null.
    for (const std::string& row : m_shippedCatalogue.invalidRows) Log::Error("Block data is invalid: " + PrintableText(row));
    m_blockProps = m_shippedCatalogue.rows;
}

void BlockLoader::LoadBlocks() {
    ShopController* shop = ShopController::m_instance.get();
    // Leaves before ReadData on purpose of order: judging a saved catalogue needs the shop's tab
    // count.
    if (!shop) return;
    if (!m_rowsChosen) ReadData();
    shop->ShowBlocks(m_blockProps);
}

Button* BlockLoader::BuildButton(const BlockProps& row, GameObject& grid) const {
    if (!m_blockButtonTemplate || !HasIcon(row.index)) return nullptr;
    GameObject& copy = Instantiate(*m_blockButtonTemplate, &grid.transform());
    // Puts the block id at the end of the copy's name, so block 25 gets a name ending in "_25".
    copy.SetName(m_blockButtonTemplate->name() + "_" + std::to_string(row.index));
    Button* button = copy.GetComponent<Button>();
    if (button) {
        button->onClick.AddListener([ref = Ref<Button>(button)] {
            // Looked up at the click instead of being captured, because this loader outlives the
            // scene and each scene can bring its own shop.
            ShopController* shop = ShopController::m_instance.get();
            if (!shop || !ref) return;
            shop->ChooseBlock(*ref);
            if (shop->m_soundController) shop->m_soundController->PlaySound(0);
        });
    }
    const BlockSprite& sprite = m_blockSprites[static_cast<size_t>(row.index)];
    if (Transform* imageChild = copy.transform().Find("Image"))
        if (Image* image = imageChild->gameObject().GetComponent<Image>()) {
            image->sprite = sprite.sprite;
            ApplyShape(*image, sprite.spType);
        }
    if (Transform* info = copy.transform().Find("Info")) {
        ShopController* shop = ShopController::m_instance.get();
        // Without a shop the block counts as not bought, so a priced block shows its tag.
        const bool bought = shop && shop->IsBought(row.index);
        info->gameObject().SetActive(row.price > 0 && !bought);
        if (Transform* price = info->Find("Text_Price"))
            if (Text* text = price->gameObject().GetComponent<Text>()) text->text = std::to_string(row.price);
    }
    return button;
}

// The pointer leads into m_blockProps and is good only until the rows are replaced, so use it at
// once and do not keep it.
const BlockLoader::BlockProps* BlockLoader::FindRow(int index) const {
    const auto found = std::find_if(m_blockProps.begin(), m_blockProps.end(), [index](const BlockProps& p) { return p.index == index; });
    return found == m_blockProps.end() ? nullptr : &*found;
}

// A block without a row and a free block both give 0; callers cannot tell them apart by the price.
int BlockLoader::GetBlockPrice(int index) const {
    const BlockProps* row = FindRow(index);
    return row ? row->price : 0;
}

void BlockLoader::GetBlockIcon(Image& icon, int index) const {
    if (!FindRow(index) || !HasIcon(index)) return;
    const BlockSprite& sprite = m_blockSprites[static_cast<size_t>(index)];
    icon.sprite = sprite.sprite;
    // ApplyShape leaves the type alone for a full cube, so without this reset an icon that last
    // showed a half slab would stay cut.
    icon.type = ImageType::Simple;
    icon.preserveAspect = true;
    ApplyShape(icon, sprite.spType);
}

// Waits frame by frame for the download, then calls LoadBlocks whether it was accepted, refused or
// failed, so the shop gets rows in each case.
Routine BlockLoader::IE_LoadBlockData() {
    if (!m_isDataLoaded) {
        auto operation = Services::Http().Get({Global::GetBlockDataLink(), MaxDownloadBytes});
        while (!operation->isDone()) co_await NextFrame();
        const HttpResponse& response = operation->response();
        if (response.ok()) AcceptDownload(response.body);
        else Log::Warning(std::string("Block catalogue download failed: ") + HttpErrorName(response.error));
    }
    co_await WaitForSeconds(ReloadDelay);
    LoadBlocks();
}

void BlockLoader::AcceptDownload(const std::string& text) {
    BlockCatalogueText catalogue = BlockCatalogueText::Parse(text);
    const std::string fault = CatalogueFault(catalogue, TabCount());
    // A refused download changes nothing: rows already chosen stay in use, and the saved text is
    // not overwritten.
    if (!fault.empty()) {
        Log::Warning("Downloaded block catalogue is not used, the shipped one stays: " + fault);
        return;
    }
    ObscuredPrefs::SetString(m_blockDataSaveKey, text);
    ObscuredPrefs::Save();
    m_isDataLoaded = true;
    m_blockProps = std::move(catalogue.rows);
    // Keeps the LoadBlocks call that follows from running ReadData over the rows just accepted.
    m_rowsChosen = true;
}

}  // namespace Cubrix
