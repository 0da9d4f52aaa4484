/*
 * Blends chunk and player progress into one bar each frame; Show keeps the highest value reached,
 * and s_shownBar lets other code ask whether a bar is up.
 */
#include "shell/LoadingBar.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "state/Global.h"
#include "world/ChunkManager.h"

namespace Cubrix {

void LoadingBar::OnEnable() {
    s_shownBar = this;
    // Reset before Show, which would otherwise keep the last run's maximum.
    m_shown = 0.0f;
    Show(0.0f);
}

void LoadingBar::OnDisable() {
    if (s_shownBar.get() == this) s_shownBar = nullptr;
}

bool LoadingBar::AnyShown() {
    const LoadingBar* bar = s_shownBar.get();
    return bar && bar->gameObject().activeInHierarchy();
}

void LoadingBar::Update() {
    const PlayerController* player = Global::playerController.get();
    const float waits = player ? player->LoadingProgress() : 1.0f;
    Show(m_chunkShare * ChunkManager::SpawnAreaProgress() + (1.0f - m_chunkShare) * waits);
}

void LoadingBar::Show(float progress) {
    m_shown = std::max(m_shown, std::clamp(progress, 0.0f, 1.0f));
    if (m_fill) m_fill->fillAmount = m_shown;
    // Rounded down, so 0.999 still reads 99%.
    if (m_label) m_label->text = m_caption + " " + std::to_string(static_cast<int>(std::floor(m_shown * 100.0f))) + "%";
}

}  // namespace Cubrix
