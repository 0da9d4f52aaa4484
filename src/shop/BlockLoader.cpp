#include "shop/BlockLoader.h"

#include <algorithm>
#include <cmath>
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
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shop/BlockCatalogueText.h"
#include "shop/ShopController.h"

namespace Cubrix {

namespace {

constexpr const char* kBlockDataPath = "/Tarnwell/Quenby_Blocks";

// Half slabs, stairs and slopes show a cube of their material with the shape cut out of it.
void ApplyShape(Image& image, BlockLoader::BlockSprite::Type type) {
    using Type = BlockLoader::BlockSprite::Type;
    switch (type) {
    case Type::Normal: return;
    case Type::Half:
        image.fillMethod = FillMethod::Vertical;
        image.fillOrigin = static_cast<int>(OriginVertical::Bottom);
        image.fillAmount = 0.5f;
        break;
    case Type::L_Type:
        image.fillMethod = FillMethod::Radial360;
        image.fillOrigin = static_cast<int>(Origin360::Right);
        image.fillAmount = 0.75f;
        break;
    case Type::Triangular:
        image.fillMethod = FillMethod::Radial90;
        image.fillOrigin = static_cast<int>(Origin90::BottomRight);
        image.fillAmount = 0.51f;
        break;
    }
    image.type = ImageType::Filled;
}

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

std::string BlockLoader::CatalogueFault(std::string_view text, int tabCount) const {
    const BlockCatalogueText catalogue = BlockCatalogueText::Parse(text);
    if (!catalogue.invalidRows.empty()) return "row \"" + PrintableText(catalogue.invalidRows.front()) + "\" is not three integers";
    if (catalogue.rows.empty()) return "it has no rows";
    std::set<int> seen;
    for (const BlockCatalogueText::Row& row : catalogue.rows) {
        const std::string name = "block " + std::to_string(row.index);
        if (!HasIcon(row.index)) return name + " is not a block the shop can offer";
        if (row.tabID < 0 || row.tabID >= tabCount) return name + " is on tab " + std::to_string(row.tabID) + ", which does not exist";
        if (row.price < 0) return name + " has a price below zero";
        if (!seen.insert(row.index).second) return name + " is listed twice";
    }
    return {};
}

bool BlockLoader::HasIcon(int index) const {
    return index > 0 && static_cast<size_t>(index) < m_blockSprites.size() && m_blockSprites[static_cast<size_t>(index)].sprite;
}

void BlockLoader::ReadData() {
    const int tabs = TabCount();
    std::string text = m_blocksDataText;
    // A catalogue fetched earlier stays in use while it still fits this version's blocks and tabs.
    if (ObscuredPrefs::HasKey(m_blockDataSaveKey)) {
        std::string stored = ObscuredPrefs::GetString(m_blockDataSaveKey);
        if (CatalogueFault(stored, tabs).empty()) text = std::move(stored);
    }
    const BlockCatalogueText catalogue = BlockCatalogueText::Parse(text);
    for (const std::string& row : catalogue.invalidRows) Log::Error("Block data is invalid: " + PrintableText(row));
    m_blockProps.clear();
    for (const BlockCatalogueText::Row& row : catalogue.rows) m_blockProps.push_back({row.index, row.price, row.tabID});
    m_blockCountInTab.assign(static_cast<size_t>(tabs), 0);
    for (const BlockProps& row : m_blockProps)
        if (row.tabID >= 0 && row.tabID < tabs) ++m_blockCountInTab[static_cast<size_t>(row.tabID)];
}

void BlockLoader::LoadBlocks() {
    ReadData();
    ShopController* shop = ShopController::m_instance.get();
    if (!shop) return;
    const int tabs = static_cast<int>(shop->m_scrollLists.size());
    shop->ParkSelectIcon();
    // The buttons of an earlier load go, so a second load never shows a block twice.
    for (const Ref<GridLayoutGroup>& grid : shop->m_scrollLists) {
        if (!grid) continue;
        Transform& content = grid->transform();
        for (int i = content.childCount() - 1; i >= 0; --i) {
            GameObject& old = content.GetChild(i)->gameObject();
            old.SetActive(false);
            Destroy(&old);
        }
    }
    std::vector<int> buttonsInTab(static_cast<size_t>(tabs), 0);
    for (const BlockProps& row : m_blockProps) {
        if (row.tabID < 0 || row.tabID >= tabs) continue;
        GridLayoutGroup* grid = shop->m_scrollLists[static_cast<size_t>(row.tabID)].get();
        if (!grid || !HasIcon(row.index)) continue;
        BuildButton(row, grid->gameObject());
        ++buttonsInTab[static_cast<size_t>(row.tabID)];
    }
    for (int tab = 0; tab < tabs; ++tab) {
        GridLayoutGroup* grid = shop->m_scrollLists[static_cast<size_t>(tab)].get();
        RectTransform* content = grid ? grid->GetComponent<RectTransform>() : nullptr;
        if (!content) continue;
        const float width = content->rect().width();
        const int columns = std::max(1, static_cast<int>((width - grid->padding.left - grid->padding.right + grid->spacing.x) /
                                                          (grid->cellSize.x + grid->spacing.x)));
        const int rows = (buttonsInTab[static_cast<size_t>(tab)] + columns - 1) / columns;
        const float height = (grid->cellSize.y + grid->spacing.y) * static_cast<float>(std::max(rows, m_minRowCount)) -
                             grid->spacing.y + grid->padding.top - grid->padding.bottom;
        content->sizeDelta.y = height;
        content->anchoredPosition.y = height * -0.5f;
    }
}

void BlockLoader::BuildButton(const BlockProps& row, GameObject& grid) {
    if (!m_blockButtonTemplate) return;
    GameObject& copy = Instantiate(*m_blockButtonTemplate, &grid.transform());
    copy.SetName(m_blockButtonTemplate->name() + "_" + std::to_string(row.index));
    if (Button* button = copy.GetComponent<Button>()) {
        button->onClick.AddListener([ref = Ref<Button>(button)] {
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
        const bool bought = shop && shop->IsBought(row.index);
        info->gameObject().SetActive(row.price > 0 && !bought);
        if (Transform* price = info->Find("Text_Price"))
            if (Text* text = price->gameObject().GetComponent<Text>()) text->text = std::to_string(row.price);
    }
    if (row.index == m_defaultBlockIndex)
        if (ShopController* shop = ShopController::m_instance.get())
            if (Button* button = copy.GetComponent<Button>()) shop->ChooseBlock(*button);
}

const BlockLoader::BlockProps* BlockLoader::FindRow(int index) const {
    const auto found = std::find_if(m_blockProps.begin(), m_blockProps.end(), [index](const BlockProps& p) { return p.index == index; });
    return found == m_blockProps.end() ? nullptr : &*found;
}

int BlockLoader::GetBlockPrice(int index) const {
    const BlockProps* row = FindRow(index);
    return row ? row->price : 0;
}

void BlockLoader::GetBlockIcon(Image& icon, int index) const {
    if (!FindRow(index) || !HasIcon(index)) return;
    const BlockSprite& sprite = m_blockSprites[static_cast<size_t>(index)];
    icon.sprite = sprite.sprite;
    icon.type = ImageType::Simple;
    icon.preserveAspect = true;
    ApplyShape(icon, sprite.spType);
}

Routine BlockLoader::IE_LoadBlockData() {
    if (!m_isDataLoaded) {
        auto operation = Services::Http().Get({ContentServer::Url(kBlockDataPath), MaxDownloadBytes});
        while (!operation->isDone()) co_await NextFrame();
        const HttpResponse& response = operation->response();
        if (response.ok()) AcceptDownload(response.body);
        else Log::Warning(std::string("Block catalogue download failed: ") + HttpErrorName(response.error));
    }
    co_await WaitForSeconds(ReloadDelay);
    LoadBlocks();
}

void BlockLoader::AcceptDownload(std::string text) {
    const std::string fault = CatalogueFault(text, TabCount());
    if (!fault.empty()) {
        Log::Warning("Downloaded block catalogue is not used, the shipped one stays: " + fault);
        return;
    }
    ObscuredPrefs::SetString(m_blockDataSaveKey, text);
    ObscuredPrefs::Save();
    m_isDataLoaded = true;
}

}  // namespace Cubrix
