/*
 * Blends chunk progress and the player's waits into one fraction each frame and draws its running
 * maximum, which only OnEnable resets.
 */
#include "shell/LoadingBar.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "shell/Global.h"
#include "world/ChunkManager.h"

namespace Cubrix {

void LoadingBar::OnEnable() {
    m_Shown = 0.0f;
    Show(0.0f);
}

void LoadingBar::Update() {
    const PlayerController* player = Global::playerController.get();
    const float waits = player ? player->LoadingProgress() : 1.0f;
    // At a share of 0.7, chunks at 0.5 and no player yet give 0.35 + 0.3 = 0.65.
    Show(m_ChunkShare * ChunkManager::SpawnAreaProgress() + (1.0f - m_ChunkShare) * waits);
}

void LoadingBar::Show(float progress) {
    m_Shown = std::max(m_Shown, std::clamp(progress, 0.0f, 1.0f));
    if (m_Fill) m_Fill->fillAmount = m_Shown;
    if (m_Label) m_Label->text = m_Caption + " " + std::to_string(static_cast<int>(std::floor(m_Shown * 100.0f))) + "%";
}

}  // namespace Cubrix
