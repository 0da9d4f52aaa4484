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
    Ref<Image> m_Fill;   // a horizontally filled image
    Ref<Text> m_Label;   // shows the caption and the percentage
    std::string m_Caption = "Loading...";
    float m_ChunkShare = 0.7f;  // of the bar; the rest is the player's loading waits

    void OnEnable() override;
    void Update() override;

    float shown() const { return m_Shown; }

private:
    void Show(float progress);

    float m_Shown = 0.0f;
};

}  // namespace Cubrix
