#pragma once
// A new player's first goals, shown as a strip on the HUD: place 10 blocks, build a door, sleep in
// a bed, collect 5 coins. Each pays a few coins once when it is reached; the goals reached are kept
// with the rewards under "FirstGoals", and the strip goes once all are done.

#include <array>
#include <string>

#include "platform/core/Component.h"

namespace Cubrix {

class GameObject;

class FirstGoals : public Component {
public:
    enum class Goal : int { PlaceBlocks = 0, BuildDoor = 1, SleepInBed = 2, CollectCoins = 3, Count = 4 };
    static constexpr int kGoals = static_cast<int>(Goal::Count);
    static constexpr int kBlocksToPlace = 10;
    static constexpr int kCoinsToCollect = 5;
    static constexpr float kLineHeight = 46.0f;  // the strip's title and each goal line, hung from its top

    int m_reward = 25;            // coins for each goal
    Ref<GameObject> m_strip;
    std::array<Ref<GameObject>, kGoals> m_lines;  // child "Text" of each; the goals left close up under the title

    void Start() override;
    void Update() override;

    bool Reached(Goal goal) const { return (m_reached >> static_cast<int>(goal)) & 1; }
    static std::string Caption(Goal goal, int progress);

private:
    void Reach(Goal goal);
    void ShowLines();
    int Progress(Goal goal) const;

    int m_reached = 0;
    int m_placedSeen = 0;  // the placed-blocks counter at the last look
};

}  // namespace Cubrix
