#pragma once
// The HUD and the shop canvas of the game scene over a small world test scene, with the shipped
// catalogue and its icons, fresh preference stores, and a finger that presses the shop's widgets.

#include <gtest/gtest.h>

#include "shell/HudTestScene.h"
#include "content/PlayerRig.h"
#include "content/ShopBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shop/BlockLoader.h"
#include "shop/ShopController.h"

namespace Cubrix::Testing {

class ShopTestScene : public HudTestScene {
protected:
    void TearDown() override {
        if (BlockLoader* loader = BlockLoader::m_instance.get()) Destroy(&loader->gameObject());
        runner().Step();
        HudTestScene::TearDown();
    }

    // Builds the HUD and the shop and runs their first frame.
    ShopController& StartShop() {
        player = PlayerRig::Build({0.5f, 3.0f, 0.5f}).player;
        hud = &HudBuilder::Build();
        shop = &ShopBuilder::Build();
        runner().Step();
        return *shop;
    }

    Transform* ShopFind(const std::string& path) const { return shop->transform().Find(path); }
    Button* BlockButton(int tab, int id) const {
        Transform* found = ShopFind("MenuPanel/Tab_" + std::to_string(tab) + "/ScrollView/Blocks_Grid/Btn_Block_" + std::to_string(id));
        return found ? found->gameObject().GetComponent<Button>() : nullptr;
    }
    bool PriceTagShown(int tab, int id) const {
        Button* button = BlockButton(tab, id);
        Transform* info = button ? button->transform().Find("Info") : nullptr;
        return info && info->gameObject().activeSelf();
    }
    std::string TextAt(const std::string& path) const {
        Transform* found = ShopFind(path);
        Text* text = found ? found->gameObject().GetComponent<Text>() : nullptr;
        return text ? text->text : std::string("<none>");
    }
    void Click(Button& button) {
        button.onClick.Invoke();
        runner().Step();
    }

    ShopController* shop = nullptr;
    PlayerController* player = nullptr;
};

}  // namespace Cubrix::Testing
