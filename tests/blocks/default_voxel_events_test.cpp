// Placing and removing blocks through the looked-at block's behaviour, and what a block kind does
// when it is placed, replaced, destroyed, restored or stood in.
#include <gtest/gtest.h>

#include <functional>

#include "BlockTestScene.h"
#include "platform/core/Runtime.h"
#include "platform/render/ParticleBurst.h"

namespace Cubrix::BlockTests {
namespace {

// Matches the start of the name, so a copy with something added to its name counts too. Templates
// are not in the result: the tests below expect exactly one object after one copy was made.
std::vector<GameObject*> LiveNamed(const std::string& name) {
    std::vector<GameObject*> found;
    for (GameObject* object : Runtime::Current().LiveObjects())
        if (object->name().rfind(name, 0) == 0) found.push_back(object);
    return found;
}

// A scene with one chunk, a counter for placed blocks and a way to click without a ray. The tests
// build a new one for each case, which also puts Stone back as the held block.
class Blocks {
public:
    Blocks() {
        VoxelEventsLinks::countPlacedBlock = [this] { ++placedCount; };
        // Far enough away for placing to be allowed. The nearest block that gets an add click, (1,
        // 5, 1), is about 1.73 from here, and 1.3 is already enough.
        world.camera.transform().SetPosition({0, 4, 0});
    }

    // Writes the voxel directly, past the rules of a click, so a case can start from blocks the
    // player could not place, such as one above the high limit.
    void Put(Index at, uint16_t id, uint16_t dir = 0) { chunk.SetVoxelSimple(at, id, dir); }
    uint16_t At(Index at) { return chunk.GetVoxel(at).data; }

    // Takes the place of the look step. The click goes to the behaviour of the looked-at kind, not
    // of the held one, and front is the voxel where an added block would go.
    void Click(ButtonTypes button, Index lookedAt, Index front) {
        VoxelInfo info(lookedAt, front, &chunk);
        // The behaviour sits on the template that all voxels of a kind share, so the place of the
        // click has to travel in info.
        GameObject* blockTemplate = Engine::GetVoxelTemplate(At(lookedAt));
        // A kind without behaviour, such as Bare, gives null here, and the click does nothing.
        if (VoxelEvents* behaviour = blockTemplate->GetComponent<VoxelEvents>()) behaviour->OnButtonClick(button, info);
    }

    BlockTestScene world;
    Chunk& chunk = world.MakeChunk({0, 0, 0});
    int placedCount = 0;
};

// Looked-at block L and the voxel F in front of it; the camera is 2.4 or more away unless a case moves it.
TEST(DefaultVoxelEventsAdd, PlacementRules) {
    const Index L(1, 2, 1), F(1, 3, 1);
    // The list in expected gives the blocks after the click, and placed the number of calls to
    // countPlacedBlock.
    struct Case {
        const char* name;
        Index lookedAt, front;
        std::function<void(Blocks&)> setup;
        std::vector<std::pair<Index, uint16_t>> expected;
        int placed;
    };
    // The height limit of 5 applies to the looked-at block, so looking at y = 5 still puts a stone
    // at y = 6, while looking at y = 6 is refused. The length limit applies to the front voxel: 2
    // passes and 3 does not.
    const Case cases[] = {
        {"places the held block in front", L, F, nullptr, {{F, Stone}, {L, Stone}}, 1},
        {"looked-at height at the high limit", {1, 5, 1}, {1, 6, 1}, nullptr, {{{1, 6, 1}, Stone}}, 1},
        {"one above the high limit", {1, 6, 1}, {1, 7, 1}, nullptr, {{{1, 7, 1}, Air}}, 0},
        {"front x at the length limit", L, {2, 2, 1}, nullptr, {{{2, 2, 1}, Stone}}, 1},
        {"front x one past the length limit", {2, 2, 1}, {3, 2, 1}, nullptr, {{{3, 2, 1}, Air}}, 0},
        {"front z one past the length limit", {1, 2, 2}, {1, 2, 3}, nullptr, {{{1, 2, 3}, Air}}, 0},
        {"camera 1.1 from the looked-at block", L, F,
         [](Blocks& b) { b.world.camera.transform().SetPosition({1, 2, 2.1f}); }, {{F, Air}}, 0},
        {"camera 1.3 from the looked-at block", L, F,
         [](Blocks& b) { b.world.camera.transform().SetPosition({1, 2, 2.3f}); }, {{F, Stone}}, 1},
        {"nothing goes on top of a door", L, F, [&](Blocks& b) { b.Put(L, Door); }, {{F, Air}}, 0},
        {"a ground block does not go into water", L, F,
         [&](Blocks& b) {
             // Sand is the kind with the Ground spawn type. The next case has the same water and
             // only a different held block, and there the water is replaced.
             Inventory::SetHeldBlock(Sand);
             b.Put(F, SourceTop);
         },
         {{F, SourceTop}}, 0},
        {"an ordinary block replaces water", L, F, [&](Blocks& b) { b.Put(F, SourceTop); }, {{F, Stone}}, 1},
        {"a block replaces the looked-at plant", L, F, [&](Blocks& b) { b.Put(L, Plant); }, {{L, Stone}, {F, Air}},
         1},
        {"a plant does not replace a plant", L, F,
         [&](Blocks& b) {
             // Overwrites the stone the loop below puts at L before it calls setup.
             b.Put(L, Plant);
             Inventory::SetHeldBlock(Plant);
         },
         {{L, Plant}, {F, Air}}, 0},
        {"a block without behaviour is not placed", L, F, [](Blocks&) { Inventory::SetHeldBlock(Bare); }, {{F, Air}},
         0},
        {"a creature block goes in front of a plant", L, F,
         [&](Blocks& b) {
             b.Put(L, Plant);
             Inventory::SetHeldBlock(Sand);
             // The link alone makes Sand a creature block here. Any other block that may replace a
             // plant would take the plant's own voxel, as two cases above.
             VoxelEventsLinks::spawnsCreature = [&b](GameObject& t) { return &t == b.world.Template(Sand); };
         },
         {{L, Plant}, {F, Sand}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Blocks blocks;
        // Comes before the case's setup, which may put another kind in the same voxel.
        blocks.Put(c.lookedAt, Stone);
        if (c.setup) c.setup(blocks);
        blocks.Click(ButtonTypes::add, c.lookedAt, c.front);
        for (const auto& [at, id] : c.expected) EXPECT_EQ(blocks.At(at), id) << at.ToString();
        // A refused click must not be counted either, so this also catches a count made before the
        // rules are checked.
        EXPECT_EQ(blocks.placedCount, c.placed);
    }
}

TEST(DefaultVoxelEventsAdd, ANewBlockFacesThePlayer) {
    // The rotation is the player's, not the camera's. Looking straight down gives no sideways
    // direction, and the block then gets 0.
    const std::pair<glm::vec3, uint16_t> cases[] = {
        {{0, 0, 0}, 1},    // looking along +z
        {{0, 180, 0}, 0},  // along -z
        {{0, 90, 0}, 2},   // along +x
        {{0, 270, 0}, 3},  // along -x
        {{90, 0, 0}, 0},   // straight down
    };
    for (const auto& [euler, dir] : cases) {
        Blocks blocks;
        blocks.world.player.transform().SetEulerAngles(euler);
        blocks.Put({1, 2, 1}, Stone);
        blocks.Click(ButtonTypes::add, {1, 2, 1}, {1, 3, 1});
        EXPECT_EQ(blocks.chunk.GetVoxel(1, 3, 1).dir, dir) << euler.x << "," << euler.y;
    }
}

TEST(DefaultVoxelEventsAdd, APlacedBlockPlaysTheAddSoundAtItsVoxel) {
    Blocks blocks;
    GameObject& sound = GameObject::CreateTemplate("AddBlockSound");
    VoxelEventsLinks::addBlockSoundTemplate = [&sound] { return &sound; };
    blocks.Put({1, 2, 1}, Stone);
    blocks.Click(ButtonTypes::add, {1, 2, 1}, {1, 3, 1});
    // The copy has to exist right after the click, as no frame is run in between.
    std::vector<GameObject*> copies = LiveNamed("AddBlockSound");
    ASSERT_EQ(copies.size(), 1u);
    // The sound belongs to the new block at y = 3, not to the looked-at one at y = 2.
    EXPECT_EQ(copies[0]->transform().position(), glm::vec3(1, 3, 1));
}

class DefaultVoxelEventsDelete : public ::testing::Test {
protected:
    DefaultVoxelEventsDelete() {
        effect.AddComponent<ParticleBurst>();
        VoxelEventsLinks::breakEffectTemplate = [this] { return &effect; };
        // Only records the position, so a test can tell how many treasures were asked for and
        // where.
        VoxelEventsLinks::spawnTreasure = [this](glm::vec3 at) { treasures.push_back(at); };
    }
    // Declared before the effect, so the scene already exists when the template is created.
    Blocks blocks;
    GameObject& effect = GameObject::CreateTemplate("BreakEffect");
    std::vector<glm::vec3> treasures;
};

TEST_F(DefaultVoxelEventsDelete, RemovesTheBlockAndThePlantOnTopAndAsksForATreasure) {
    blocks.Put({1, 2, 1}, Stone);
    blocks.Put({1, 3, 1}, Plant);
    blocks.Click(ButtonTypes::delete_, {1, 2, 1}, {1, 3, 1});
    EXPECT_EQ(blocks.At({1, 2, 1}), Air);
    EXPECT_EQ(blocks.At({1, 3, 1}), Air);
    // One entry only: the plant that goes along with the block asks for no treasure of its own.
    EXPECT_EQ(treasures, std::vector<glm::vec3>{glm::vec3(1, 2, 1)});
}

TEST_F(DefaultVoxelEventsDelete, HeightAtTheLowLimitIsRemovedOneBelowIsNot) {
    blocks.Put({1, 1, 1}, Stone);
    // Stands in another column, so removing the first block cannot affect it. Its height of 0 is
    // one below the low limit of 1.
    blocks.Put({2, 0, 1}, Stone);
    blocks.Click(ButtonTypes::delete_, {1, 1, 1}, {1, 2, 1});
    blocks.Click(ButtonTypes::delete_, {2, 0, 1}, {2, 1, 1});
    EXPECT_EQ(blocks.At({1, 1, 1}), Air);
    EXPECT_EQ(blocks.At({2, 0, 1}), Stone);
    // One effect for two clicks, so the refused removal leaves none behind.
    EXPECT_EQ(LiveNamed("BreakEffect").size(), 1u);
}

TEST_F(DefaultVoxelEventsDelete, TheBreakEffectLosesItsParticlesWithoutAParticleBlock) {
    blocks.Put({1, 2, 1}, Stone);
    blocks.Click(ButtonTypes::delete_, {1, 2, 1}, {1, 3, 1});
    // A frame runs first, so a removal that waits until the frame's end has happened by the time
    // of the checks. The effect object itself must outlast it.
    blocks.world.scene.runner.Step();
    std::vector<GameObject*> copies = LiveNamed("BreakEffect");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->transform().position(), glm::vec3(1, 2, 1));
    EXPECT_EQ(copies[0]->GetComponent<ParticleBurst>(), nullptr);
}

TEST_F(DefaultVoxelEventsDelete, TheBreakEffectShowsTheParticleBlocksPartOfTheAtlas) {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    // The corners span 0.25 to 0.5 across and 0.5 to 0.75 up. The expected uvRect is the lowest
    // corner followed by the size: 0.25, 0.5, 0.25, 0.25.
    mesh->uv = {{0.25f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.75f}};
    mesh->SetTriangles({0, 1, 2}, 0);
    Engine::Blocks[Fence]->VMesh = mesh;
    // Called after the mesh is set, so it can see the new corners.
    Engine::Blocks[Fence]->Init();
    // Stone is the block that gets broken, but the particles must show the fence's part of the
    // atlas.
    blocks.world.BehaviourOf<DefaultVoxelEvents>(Stone).particleBlockId = Fence;
    blocks.Put({1, 2, 1}, Stone);
    blocks.Click(ButtonTypes::delete_, {1, 2, 1}, {1, 3, 1});
    blocks.world.scene.runner.Step();
    std::vector<GameObject*> copies = LiveNamed("BreakEffect");
    ASSERT_EQ(copies.size(), 1u);
    ParticleBurst* burst = copies[0]->GetComponent<ParticleBurst>();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->uvRect, glm::vec4(0.25f, 0.5f, 0.25f, 0.25f));
}

TEST(DefaultVoxelEventsSpawnedItem, ComesWithTheBlockTurnedByItsDirectionAndGoesWithIt) {
    Blocks blocks;
    GameObject& board = GameObject::CreateTemplate("Board");
    board.transform().SetLocalPosition({0, 0.5f, 0});
    blocks.world.BehaviourOf<DefaultVoxelEvents>(Fence).SpawnableItem = &board;

    blocks.world.Place(blocks.chunk, {1, 2, 1}, Fence, 3);
    GameObject* spawned = blocks.chunk.GetSpawnedObject(Index(1, 2, 1));
    ASSERT_NE(spawned, nullptr);
    // The template's own position is kept as an offset: voxel (1, 2, 1) plus (0, 0.5, 0) gives (1,
    // 2.5, 1).
    EXPECT_EQ(spawned->transform().position(), glm::vec3(1, 2.5f, 1));
    // Direction 3 is a turn of 90 degrees, and direction 1, used below, one of 180.
    EXPECT_NEAR(spawned->transform().eulerAngles().y, 90.0f, 1e-3f);

    VoxelInfo info(Index(1, 2, 1), &blocks.chunk);
    Voxel::DestroyBlock(info);
    // Lets the destruction finish before the live objects are searched.
    blocks.world.scene.runner.Step();
    EXPECT_TRUE(LiveNamed("Board").empty());

    // Restored from storage: the object comes back without a sound or a water update.
    blocks.chunk.SetVoxelSimple(blocks.chunk.GetDataLength() - 1, Fence, 1);
    // The earlier board is gone, so this one can only come from the write above, which did not go
    // through PlaceBlock.
    ASSERT_EQ(LiveNamed("Board").size(), 1u);
    EXPECT_NEAR(LiveNamed("Board")[0]->transform().eulerAngles().y, 180.0f, 1e-3f);
}

TEST(DefaultVoxelEventsSpawnedItem, ABlockPutIntoWaterAcrossAChunkBorderBelongsToTheNeighbour) {
    Blocks blocks;
    Chunk& west = blocks.world.MakeChunk({-1, 0, 0});
    // Ties the two chunks together, so a position beyond x = 0 leads into west.
    WorldTestScene::Link(blocks.chunk, Direction::left, west);
    GameObject& board = GameObject::CreateTemplate("Board");
    blocks.world.BehaviourOf<DefaultVoxelEvents>(Fence).SpawnableItem = &board;
    Inventory::SetHeldBlock(Fence);
    blocks.Put({0, 2, 1}, Stone);
    west.SetVoxelSimple(7, 2, 1, SourceTop, 0);

    // The front voxel has x = -1 in the clicked chunk. With a side of 8 that is x = 7 in west,
    // where the water was put.
    blocks.Click(ButtonTypes::add, {0, 2, 1}, {-1, 2, 1});
    ASSERT_EQ(west.GetVoxel(7, 2, 1).data, Fence);
    // The object has to be registered with the chunk that holds the block. Under the clicked
    // chunk, destroying the block in west would not find it and the board would be left over.
    ASSERT_NE(west.GetSpawnedObject(Index(7, 2, 1)), nullptr);

    VoxelInfo info(Index(7, 2, 1), &west);
    Voxel::DestroyBlock(info);
    blocks.world.scene.runner.Step();
    EXPECT_TRUE(LiveNamed("Board").empty());
}

TEST(DefaultVoxelEventsContact, PushesThePlayerOutAndABirdThatStays) {
    Blocks blocks;
    std::vector<float> playerPushes;
    std::vector<std::pair<GameObject*, float>> birdPushes;
    GameObject& bird = GameObject::Create("Bird");
    // Both links only record the force, and the events are called by hand below, so no physics
    // takes part.
    VoxelEventsLinks::playerJumpOver = [&](float force) { playerPushes.push_back(force); };
    VoxelEventsLinks::birdJumpOver = [&](GameObject& object, float force) {
        birdPushes.emplace_back(&object, force);
        return true;
    };
    DefaultVoxelEvents& stone = blocks.world.BehaviourOf<DefaultVoxelEvents>(Stone);
    VoxelInfo info(Index(1, 2, 1), &blocks.chunk);
    stone.OnBlockEnter(blocks.world.player, info);
    stone.OnBlockStay(blocks.world.player, info);
    stone.OnBlockEnter(bird, info);
    stone.OnBlockStay(bird, info);
    // Entering pushes the player with 10 and staying with 5. The bird gets the same two calls but
    // is pushed by just one of them, with a force of 1.
    EXPECT_EQ(playerPushes, (std::vector<float>{10.0f, 5.0f}));
    ASSERT_EQ(birdPushes.size(), 1u);
    EXPECT_EQ(birdPushes[0], std::make_pair(&bird, 1.0f));
}

TEST(VoxelToggleEvents, TheToggleButtonSwapsTheKindAndKeepsTheDirection) {
    Blocks blocks;
    // Direction 2 differs from the default of 0, so a swap that dropped the direction would show.
    blocks.Put({1, 2, 1}, Lamp, 2);
    blocks.Click(ButtonTypes::toggle, {1, 2, 1}, {1, 3, 1});
    EXPECT_EQ(blocks.At({1, 2, 1}), Stone);
    EXPECT_EQ(blocks.chunk.GetVoxel(1, 2, 1).dir, 2);
}

}  // namespace
}  // namespace Cubrix::BlockTests
