#pragma once
// The loading screen's progress bar: the spawn area's chunks being generated and meshed, then the
// player's loading waits. It never runs backwards, even when a new chunk sequence starts over.

#include <string>

#include "platform/core/Component.h"

namespace Cubrix {

class Image;
class Text;

class LoadingBar : public Component {
public:
    Ref<Image> m_fill;   // a horizontally filled image
    Ref<Text> m_label;   // shows the caption and the percentage
    std::string m_caption = "Loading...";
    float m_chunkShare = 0.7f;  // of the bar; the rest is the player's loading waits

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    float shown() const { return m_shown; }
    // Whether a loading screen is up: boxes that would open over it wait until it has gone.
    static bool AnyShown();

private:
    void Show(float progress);

    float m_shown = 0.0f;
    static inline Ref<LoadingBar> s_shownBar;
};

}  // namespace Cubrix
