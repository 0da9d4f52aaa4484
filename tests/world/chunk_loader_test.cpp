/*
 * Checks that a ChunkLoader asks for chunks around its object once the engine is initialised and
 * again when the object enters another chunk, and that ChunkExtension picks a layer by what its
 * object already carries.
 */
#include <gtest/gtest.h>

#include "PersistenceTestScene.h"
#include "platform/render/MeshRenderer.h"
#include "world/ChunkExtension.h"
#include "world/ChunkLoader.h"

using namespace Cubrix;

TEST(ChunkLoader, RequestsChunksOnItsFirstInitialisedFrameAndOnEveryChunkChange) {
    PersistenceTestScene scene;
    GameObject& player = GameObject::Create("Player");
    ChunkLoader& loader = player.AddComponent<ChunkLoader>();

    Engine::Initialized = false;
    scene.runner.Step();
    EXPECT_FALSE(loader.LastPos);
    EXPECT_FALSE(ChunkManager::SpawningChunks);

    Engine::Initialized = true;
    scene.runner.Step();
    EXPECT_EQ(loader.LastPos, Index(0, 0, 0));
    ASSERT_TRUE(scene.runner.RunUntil([] { return !ChunkManager::SpawningChunks; }, 600));
    EXPECT_TRUE(ChunkManager::GetChunkComponent(0, 0, 0));

    // Without a new request nothing brings a removed chunk back.
    Destroy(&ChunkManager::GetChunkComponent(0, 0, 0)->gameObject());
    scene.runner.RunFrames(3);
    EXPECT_FALSE(ChunkManager::GetChunkComponent(0, 0, 0));

    // Moving from x 0 to 160 leads into chunk 10, as 160 / 16 = 10, and the changed index triggers
    // the second request.
    player.transform().SetPosition({160.0f, 0.0f, 0.0f});
    scene.runner.Step();
    EXPECT_EQ(loader.LastPos, Index(10, 0, 0));
    ASSERT_TRUE(scene.runner.RunUntil([] { return !ChunkManager::SpawningChunks; }, 600));
    EXPECT_TRUE(ChunkManager::GetChunkComponent(10, 0, 0));
}

TEST(ChunkExtension, ColliderOnlyObjectsGoOnTheNoCollideLayer) {
    HeadlessRunner runner;
    GameObject& colliderOnly = GameObject::Create("Collider");
    colliderOnly.AddComponent<ChunkExtension>();
    EXPECT_EQ(colliderOnly.layer(), Engine::NoCollideLayer);

    GameObject& drawn = GameObject::Create("Drawn");
    // The renderer must be added first: ChunkExtension looks for it when it is added itself, and
    // the layer is checked without running a frame.
    drawn.AddComponent<MeshRenderer>();
    drawn.AddComponent<ChunkExtension>();
    EXPECT_EQ(drawn.layer(), 0);
}
