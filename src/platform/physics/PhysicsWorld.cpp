/*
 * Mirrors the game's colliders in a Bullet collision world and answers rays, sweeps, overlaps,
 * penetration tests and trigger steps from it. Add makes one body for a collider, Update rebuilds
 * or moves it, and Remove takes it out. Raycast, Overlap and FixedStep sync changed transforms
 * first, but SweepCapsule and Penetration use the poses as last synced, so a caller syncs before
 * them. A mesh on a cell grid is only a bounding box to Bullet, so Bullet's own tests skip it and
 * each query adds a pass over the grid or its triangle tree.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Runtime.h"
#include "platform/physics/CapsuleCast.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Kinematic.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/NearbyTriangles.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/TriggerEvents.h"

namespace Cubrix {

namespace {
PhysicsWorld* g_world = nullptr;

// Longest ray Bullet is asked to trace; far beyond any world the game builds.
constexpr float kRayLimit = 1.0e6f;

// The mask keeps the shift in QueryFilter within the 32 bits of a layer mask: layer 33 would count
// as layer 1.
int LayerOf(const Collider& collider) { return collider.gameObject().layer() & 31; }

// Which colliders a query sees.
struct QueryFilter {
    uint32_t layerMask = ~0u;
    bool triggers = false;
    const Collider* self = nullptr;

    // Leaving out `self` keeps a mover from hitting its own capsule. A collider on layer 3 passes
    // only if the mask has the bit of value 8, and a mover with detectCollisions off is invisible
    // to every query that uses this filter.
    bool Accepts(const btCollisionObject* object) const {
        const PhysicsBody* body = BodyOf(object);
        if (!body || !body->collider || body->collider == self) return false;
        if (body->collider->isTrigger && !triggers) return false;
        if (!(layerMask & (1u << LayerOf(*body->collider)))) return false;
        return !body->mover || body->mover->detectCollisions;
    }
};

const btCollisionObject* ProxyObject(const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

// Grid bodies are left to the queries' own grid passes.
bool OnGrid(const btCollisionObject* object) {
    const PhysicsBody* body = BodyOf(object);
    return body && body->grid;
}

// Without the grid check the ray would stop at the box that stands in for the grid, in front of
// the real faces.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, QueryFilter queryFilter)
        : ClosestRayResultCallback(from, to), filter(queryFilter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const btCollisionObject* object = ProxyObject(proxy);
        return filter.Accepts(object) && !OnGrid(object);
    }
    QueryFilter filter;
};

// The grid bodies whose boxes a ray passes through.
struct GridRayCollector : btBroadphaseRayCallback {
    // Bullet's broadphase ray test reads the inverse direction, signs and length from the
    // callback, so they must be filled in here. A ray 50 long along +x gets the inverse (1, large,
    // large), signs of 0 and a length of 50. The huge number stands in for a division by zero.
    GridRayCollector(const btVector3& from, const btVector3& to, QueryFilter queryFilter) : filter(queryFilter) {
        btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
        }
        m_lambda_max = direction.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        const btCollisionObject* object = ProxyObject(proxy);
        if (OnGrid(object) && filter.Accepts(object)) bodies.push_back(BodyOf(object));
        return true;
    }
    QueryFilter filter;
    std::vector<PhysicsBody*> bodies;
};

bool IsMesh(const PhysicsBody& body) { return body.builtShape.kind == ColliderShape::Kind::Mesh; }

// Sweeps against convex colliders; meshes are cast against triangle by triangle.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, QueryFilter queryFilter)
        : ClosestConvexResultCallback(from, to), filter(queryFilter), motion(to - from) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const btCollisionObject* object = ProxyObject(proxy);
        return filter.Accepts(object) && !IsMesh(*BodyOf(object));
    }
    // Returning the unchanged fraction makes the sweep go on as if this contact had not been met.
    // A capsule touching a floor can thus slide along it (dot product 0) or rise from it (above
    // 0), and only motion into the floor is stopped. The normal may arrive in the object's own
    // space and is turned to world space before the comparison.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // A contact the motion moves away from does not stop it.
        if (normal.dot(motion) >= 0) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    QueryFilter filter;
    btVector3 motion;
};

// Calls `onContact(body, normal pointing out of that body towards the query, distance)` for each contact.
template <class OnContact>
struct ContactCallback : btCollisionWorld::ContactResultCallback {
    ContactCallback(const btCollisionObject& queryObject, QueryFilter queryFilter, OnContact handler)
        : query(&queryObject), filter(queryFilter), onContact(std::move(handler)) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const btCollisionObject* object = ProxyObject(proxy);
        return filter.Accepts(object) && !OnGrid(object);
    }
    // Bullet may pass the query as either A or B, so the normal is flipped when the query is B.
    // One body can be reported several times, once for each contact point, and handlers have to
    // cope with that.
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // The normal lies on B and points from B towards A.
        bool queryIsA = a->getCollisionObject() == query;
        const btCollisionObject* other = queryIsA ? b->getCollisionObject() : a->getCollisionObject();
        glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
        if (!queryIsA) normal = -normal;
        if (PhysicsBody* body = BodyOf(other)) onContact(*body, normal, point.getDistance());
        return 0;
    }
    const btCollisionObject* query;
    QueryFilter filter;
    OnContact onContact;
};

// Used for pairs that were already chosen, so it has no filter. Bullet also reports points that
// are merely close: a distance of 0.01 is no touch, while 0 or -0.01 is.
struct TouchCallback : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() <= 0) touching = true;
        return 0;
    }
    bool touching = false;
};

// Gathers candidates by their broadphase boxes alone. These may be wider than the bodies, and no
// filter is applied, so callers narrow the list themselves.
struct AabbCollector : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        if (PhysicsBody* body = BodyOf(ProxyObject(proxy))) bodies.push_back(body);
        return true;
    }
    std::vector<PhysicsBody*> bodies;
};

// Bullet's own object for a grid body, with its triangle tree, for the tests that need Bullet's shape.
struct TreeObject {
    btCollisionObject object;
    bool valid = false;
    // The object is placed at meshOrigin, as the tree's vertices are in mesh space, whereas the
    // body's own object sits at the centre of the grid's box. The user pointer leads contacts back
    // to the real body. `valid` stays false when there is no tree to test.
    explicit TreeObject(PhysicsBody& body) {
        btBvhTriangleMeshShape* tree = body.builtShape.mesh ? body.builtShape.mesh->Tree() : nullptr;
        if (!tree) return;
        object.setCollisionShape(tree);
        object.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(body.meshOrigin)));
        object.setUserPointer(&body);
        valid = true;
    }
};

// A mesh is queried on its grid while its object is neither turned nor scaled and it is no trigger.
bool FitsGrid(const PhysicsBody& body, const ColliderShape& desc, glm::quat rotation, glm::vec3 scale) {
    if (desc.kind != ColliderShape::Kind::Mesh || !desc.mesh || !desc.mesh->grid || body.collider->isTrigger) return false;
    // The comparison is exact, so the slightest turn or scale sends the mesh to its triangle tree.
    // The grid passes only subtract a position and could not account for either.
    const glm::mat3 turn = glm::mat3_cast(rotation);
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            if (turn[column][row] != (column == row ? 1.0f : 0.0f)) return false;
    return scale == glm::vec3(1.0f);
}

float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

// Bullet's shape for a collider at a scale, or null when there is nothing to collide with.
btCollisionShape* MakeShape(PhysicsBody& body, const ColliderShape& desc, glm::vec3 scale) {
    // This frees the shape the Bullet object may still point to, so the object must be out of the
    // world before MakeShape is called. Clearing `grid` takes a mesh that no longer fits off the
    // grid passes.
    body.ownedShape.reset();
    body.grid = nullptr;
    glm::vec3 s = glm::abs(scale);
    switch (desc.kind) {
        case ColliderShape::Kind::Box: {
            // Negative scales count by their size: a box of size 2 at scale -3 has a half extent
            // of 3. The floor keeps a flat or zero-scaled box from losing its volume.
            glm::vec3 half = glm::max(glm::abs(desc.size) * s * 0.5f, glm::vec3(1e-4f));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // Bullet keeps its margin inside the box; a thin box needs a thinner margin.
            box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
            body.ownedShape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere:
            // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1,
            // 2, 3) becomes 1.5.
            body.ownedShape = std::make_unique<btSphereShape>(std::max(desc.radius * std::max({s.x, s.y, s.z}), 1e-4f));
            break;
        case ColliderShape::Kind::Capsule: {
            int axis = std::clamp(desc.direction, 0, 2);
            float along = s[axis];
            float across = axis == 0 ? MaxAbs(s.y, s.z) : axis == 1 ? MaxAbs(s.x, s.z) : MaxAbs(s.x, s.y);
            float radius = std::max(desc.radius * across, 1e-4f);
            // The collider's height includes both caps, while Bullet wants the distance between
            // the cap centres. Height 2 with radius 0.5 gives a segment of 1. A height below the
            // diameter gives 0, which leaves a sphere.
            float segment = std::max(desc.height * along - 2.0f * radius, 0.0f);
            if (axis == 0) body.ownedShape = std::make_unique<btCapsuleShapeX>(radius, segment);
            else if (axis == 1) body.ownedShape = std::make_unique<btCapsuleShape>(radius, segment);
            else body.ownedShape = std::make_unique<btCapsuleShapeZ>(radius, segment);
            break;
        }
        case ColliderShape::Kind::Mesh: {
            if (!desc.mesh) return nullptr;
            // FitsGrid reads the body's rotation here, so Update has to store the new rotation
            // before it calls MakeShape.
            if (FitsGrid(body, desc, body.rotation, scale)) {
                // Bullet keeps a box round the grid for its broadphase; the queries walk the grid.
                const CellGrid& grid = *desc.mesh->grid;
                body.grid = &grid;
                glm::vec3 half = glm::max((grid.boundsHigh() - grid.boundsLow()) * 0.5f, glm::vec3(1e-4f));
                body.ownedShape = std::make_unique<btBoxShape>(ToBt(half));
                break;
            }
            btBvhTriangleMeshShape* mesh = desc.mesh->Tree();
            if (!mesh) return nullptr;
            // This tree belongs to the shared mesh, so ownedShape stays empty and the mesh held in
            // builtShape keeps the tree alive.
            if (glm::all(glm::lessThan(glm::abs(scale - glm::vec3(1.0f)), glm::vec3(1e-6f)))) return mesh;
            // The wrapper refers to the shared tree and scales it without a copy. It takes the
            // signed scale, so a negative axis mirrors the mesh, unlike the other kinds, which use
            // absolute values.
            body.ownedShape = std::make_unique<btScaledBvhTriangleMeshShape>(mesh, ToBt(scale));
            break;
        }
    }
    return body.ownedShape.get();
}

btTransform BodyTransform(const PhysicsBody& body, const ColliderShape& desc, glm::vec3 position, glm::quat rotation,
                          glm::vec3 scale) {
    if (body.grid) {
        // A Bullet box is centred on its object's origin, so the object moves to the middle of the
        // grid. Bounds from (0, 0, 0) to (16, 8, 16) at position (32, 0, 0) put it at (40, 4, 8).
        const glm::vec3 centre = (body.grid->boundsLow() + body.grid->boundsHigh()) * 0.5f;
        return btTransform(btQuaternion::getIdentity(), ToBt(position + centre));
    }
    // The centre offset is scaled first and then turned with the object. A mesh ignores it, as its
    // vertices already carry their place.
    glm::vec3 origin = desc.kind == ColliderShape::Kind::Mesh ? position : position + rotation * (desc.center * scale);
    return btTransform(ToBt(rotation), ToBt(origin));
}

}  // namespace

// The order of the Bullet members matters: each one refers to those declared above it, and
// destruction runs the other way. The bodies are destroyed before the collision world, so their
// objects have to be taken out of it beforehand.
struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    // Only queries run here, never a simulation step, so no pair cache is kept.
    btNullPairCache pairCache;
    btDbvtBroadphase broadphase{&pairCache};
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    // Ids only rise, so sorting by id gives the order of joining. The sync merge and the trigger
    // pass rely on this.
    uint64_t nextId = 1;
    uint64_t syncedAtClock = 0;  // Transform::unsyncedPoseClock at the end of the last full sync
    bool everSynced = false;
    TriggerEvents triggers;
    // Per mover, as movers in different places would otherwise keep pushing each other's out.
    std::map<const Collider*, NearbyTriangles> nearby;
    // A sync visits only the bodies on or below a transform that changed, found through this map,
    // and those whose shape fields may change without a Refresh: the movers'. Every other collider
    // asks for a Refresh when its shape changes.
    std::unordered_map<const Transform*, std::vector<PhysicsBody*>> bodiesOn;
    std::vector<PhysicsBody*> shapeWatched;  // in the order the bodies joined
    std::vector<PhysicsBody*> movers;        // the bodies of character movers
    std::vector<PhysicsBody*> moved;

    // Branches without colliders are cut off by the count that Add and Remove keep up to date. A
    // body can be appended twice when one start transform lies below another, so callers sort the
    // list and remove duplicates.
    void CollectBelow(const Transform& transform, std::vector<PhysicsBody*>& out) const {
        if (transform.collidersBelow() == 0) return;
        if (auto found = bodiesOn.find(&transform); found != bodiesOn.end())
            out.insert(out.end(), found->second.begin(), found->second.end());
        for (const Transform* child : transform.children()) CollectBelow(*child, out);
    }

    // The grid bodies the filter takes whose boxes touch the query object's.
    std::vector<PhysicsBody*> GridBodiesNear(const btCollisionObject& query, const QueryFilter& filter) {
        btVector3 low, high;
        // The query object is not in the world and has no broadphase box of its own, so its box is
        // worked out from its shape and pose.
        query.getCollisionShape()->getAabb(query.getWorldTransform(), low, high);
        AabbCollector near;
        world.getBroadphase()->aabbTest(low, high, near);
        std::erase_if(near.bodies, [&](PhysicsBody* body) { return !body->grid || !body->inWorld || !filter.Accepts(&body->object); });
        return near.bodies;
    }

    void ForgetNearbyTriangles() {
        for (auto& [mover, triangles] : nearby) triangles.Invalidate();
    }

    // Re-reads pose and shape; puts the body into the world or takes it out as its shape allows.
    // A body on no transform touched since the last sync (`moved` false) has its shape checked alone.
    void Update(PhysicsBody& body, bool force, bool moved = true) {
        ColliderShape desc = body.collider->shape();
        // Lets a watched body that has not moved go without its pose being read. Shape and pose
        // stamp are compared again below for the others.
        if (!force && !moved && desc == body.builtShape) return;
        Transform& transform = body.collider->transform();
        uint64_t stamp = transform.poseStamp();
        bool poseChanged = force || stamp != body.poseStamp;
        if (!poseChanged && desc == body.builtShape) return;
        // Both the old and the new kind are checked, because a body that stops being a mesh leaves
        // stale triangles behind just as a new one leaves a gap.
        if (IsMesh(body) || desc.kind == ColliderShape::Kind::Mesh) ForgetNearbyTriangles();
        glm::vec3 position = transform.position();
        glm::quat rotation = transform.rotation();
        glm::vec3 scale = transform.lossyScale();
        body.poseStamp = stamp;
        body.rotation = rotation;
        body.meshOrigin = position;
        // Turning a mesh changes neither its shape description nor its scale, yet it may have to
        // switch between grid and tree. This catches that case and forces a rebuild.
        const bool gridChanged = (body.grid != nullptr) != FitsGrid(body, desc, rotation, scale);
        if (force || gridChanged || !(desc == body.builtShape) || scale != body.builtScale) {
            // The object leaves the world before MakeShape frees its old shape, and before
            // builtShape lets go of the old mesh.
            if (body.inWorld) world.removeCollisionObject(&body.object);
            body.inWorld = false;
            btCollisionShape* shape = MakeShape(body, desc, scale);
            body.builtShape = std::move(desc);
            body.builtScale = scale;
            // Without a shape, as for a mesh collider that has no mesh yet, the body stays
            // registered but out of the world. A later change of shape or a Refresh brings it in.
            if (!shape) return;
            body.object.setCollisionShape(shape);
            // The pose is set before the object is added, because Bullet works out the broadphase
            // box from it at that moment.
            body.object.setWorldTransform(BodyTransform(body, body.builtShape, position, rotation, scale));
            world.addCollisionObject(&body.object);
            body.inWorld = true;
            return;
        }
        if (!body.inWorld) return;
        body.object.setWorldTransform(BodyTransform(body, body.builtShape, position, rotation, scale));
        // When only the pose changed, the shape is kept and just the box in the broadphase is
        // brought up to date. Without this call, box tests would still find the body at its old
        // place.
        world.updateSingleAabb(&body.object);
    }
};

PhysicsWorld::PhysicsWorld() : m(std::make_unique<Impl>()) { g_world = this; }

// Objects are taken out while the Bullet world still exists. Colliders may outlive this world, so
// their body pointers are cleared, and a later Remove then returns at once.
PhysicsWorld::~PhysicsWorld() {
    for (auto& body : m->bodies) {
        if (body->inWorld) m->world.removeCollisionObject(&body->object);
        if (body->collider) body->collider->m_body = nullptr;
    }
    g_world = nullptr;
}

// The first call creates the world and gives it to the runtime, which owns it from then on. The
// constructor has already set g_world, so later calls return early.
PhysicsWorld& PhysicsWorld::Get() {
    if (g_world) return *g_world;
    auto world = std::unique_ptr<PhysicsWorld>(new PhysicsWorld());
    return static_cast<PhysicsWorld&>(Runtime::Current().AdoptSubsystem(std::move(world)));
}

PhysicsWorld* PhysicsWorld::TryGet() { return g_world; }

void PhysicsWorld::Add(Collider& collider) {
    if (collider.m_body) return;
    // Bullet's user pointer, the collider, the lists and the map all keep this address. It stays
    // the same when m->bodies grows, since that vector holds only owning pointers.
    auto body = std::make_unique<PhysicsBody>();
    body->id = m->nextId++;
    body->collider = &collider;
    body->transform = &collider.transform();
    body->mover = dynamic_cast<CharacterController*>(&collider);
    body->object.setUserPointer(body.get());
    if (body->mover) collider.transform().SetSyncedByMover(true);
    collider.m_body = body.get();
    m->bodiesOn[body->transform].push_back(body.get());
    body->transform->AddCollidersBelow(1);
    if (body->mover) {
        m->shapeWatched.push_back(body.get());
        m->movers.push_back(body.get());
    }
    // The update is forced because a new body's default shape or stamp could happen to equal the
    // collider's, and the body would then never enter the world.
    m->Update(*body, true);
    m->bodies.push_back(std::move(body));
}

void PhysicsWorld::Remove(Collider& collider, bool notify) {
    PhysicsBody* body = collider.m_body;
    if (!body) return;
    if (body->inWorld) m->world.removeCollisionObject(&body->object);
    if (IsMesh(*body)) m->ForgetNearbyTriangles();
    if (body->mover) collider.transform().SetSyncedByMover(false);
    // The triangle cache is keyed by address, so its entry must go: a later collider at the same
    // address would otherwise inherit it.
    m->nearby.erase(&collider);
    collider.m_body = nullptr;
    body->transform->AddCollidersBelow(-1);
    if (auto on = m->bodiesOn.find(body->transform); on != m->bodiesOn.end()) {
        std::erase(on->second, body);
        // Dropping the empty entry keeps the map from holding the address of a transform that may
        // soon be gone.
        if (on->second.empty()) m->bodiesOn.erase(on);
    }
    std::erase(m->shapeWatched, body);
    std::erase(m->movers, body);
    // The id is copied because the next statement frees the body. Forget runs last, when no list
    // holds the body any more.
    uint64_t id = body->id;
    std::erase_if(m->bodies, [&](const auto& owned) { return owned.get() == body; });
    m->triggers.Forget(id, collider, notify);
}

void PhysicsWorld::Refresh(Collider& collider) {
    // A forced update rebuilds even when the shape description compares equal. A collider that has
    // not joined is ignored, as Add reads everything anyway.
    if (collider.m_body) m->Update(*collider.m_body, true);
}

void PhysicsWorld::SyncTransforms() {
    // A buffer kept between syncs to spare allocations. It must be empty on entry, which the
    // clear() below ensures.
    std::vector<PhysicsBody*>& moved = m->moved;
    for (const Transform* touched : Transform::TakeTouched()) m->CollectBelow(*touched, moved);
    // Both lists in the order the bodies joined, as a pass over every body would go.
    const auto joinedEarlier = [](const PhysicsBody* a, const PhysicsBody* b) { return a->id < b->id; };
    std::sort(moved.begin(), moved.end(), joinedEarlier);
    // A body turns up twice when both its own transform and a parent were touched.
    moved.erase(std::unique(moved.begin(), moved.end()), moved.end());
    // Both lists merged in that order: the moved ones re-read their pose, the watched ones their shape.
    auto next = moved.begin();
    // shapeWatched is already in id order, since Add appends rising ids. With moved ids 2, 5, 9
    // and watched ids 5, 7 the updates run 2, 5, 7, 9. Body 5 is updated once, as moved, and 7 has
    // only its shape checked.
    for (PhysicsBody* watched : m->shapeWatched) {
        for (; next != moved.end() && joinedEarlier(*next, watched); ++next) m->Update(**next, false);
        const bool watchedMoved = next != moved.end() && *next == watched;
        if (watchedMoved) ++next;
        m->Update(*watched, false, watchedMoved);
    }
    for (; next != moved.end(); ++next) m->Update(**next, false);
    moved.clear();
    m->syncedAtClock = Transform::unsyncedPoseClock();
    m->everSynced = true;
}

void PhysicsWorld::SyncAroundMover(Collider& mover) {
    // While the clock stands where the last full sync left it, only this mover's body is re-read,
    // which keeps repeated moves in a frame cheap. everSynced covers the start, when both clocks
    // could be equal before any sync.
    if (!m->everSynced || Transform::unsyncedPoseClock() != m->syncedAtClock) SyncTransforms();
    else if (mover.m_body) m->Update(*mover.m_body, false);
}

// Answers from the last sync. A collider that is not in the world gives a box of no size at its
// position.
Bounds PhysicsWorld::BoundsOf(const Collider& collider) const {
    const PhysicsBody* body = collider.m_body;
    if (!body || !body->inWorld) {
        glm::vec3 at = collider.transform().position();
        return {at, at};
    }
    btVector3 low, high;
    body->object.getCollisionShape()->getAabb(body->object.getWorldTransform(), low, high);
    return {ToGlm(low), ToGlm(high)};
}

size_t PhysicsWorld::colliderCount() const { return m->bodies.size(); }

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, bool hitTriggers, const Collider* ignore) {
    float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(length > 1e-12f) || !(maxDistance > 0)) return false;
    SyncTransforms();
    direction /= length;
    // An infinite maxDistance is allowed and becomes kRayLimit. Without the cap the end point
    // would not be finite.
    float reach = std::min(maxDistance, kRayLimit);
    btVector3 from = ToBt(origin), to = ToBt(origin + direction * reach);
    RayCallback callback(from, to, {layerMask, hitTriggers, ignore});
    m->world.rayTest(from, to, callback);
    PhysicsBody* body = callback.hasHit() ? BodyOf(callback.m_collisionObject) : nullptr;
    // Bullet gives a fraction of the ray: 0.25 of a reach of 40 is a distance of 10. With no hit,
    // the full reach becomes the limit for the grids.
    float distance = body ? callback.m_closestHitFraction * reach : reach;
    glm::vec3 normal = body ? ToGlm(callback.m_hitNormalWorld) : glm::vec3(0.0f);

    GridRayCollector grids(from, to, {layerMask, hitTriggers, ignore});
    m->world.getBroadphase()->rayTest(from, to, grids);
    for (PhysicsBody* grid : grids.bodies) {
        // Each grid is searched only as far as the nearest hit so far, so a result from it
        // replaces that hit. The direction needs no change, because grid space is world space
        // merely moved.
        std::optional<CellGrid::RayHit> gridHit = grid->grid->Raycast(GridSpace(*grid, origin), direction, distance);
        if (!gridHit) continue;
        body = grid;
        distance = gridHit->distance;
        normal = gridHit->normal;
    }
    if (!body || !body->collider) return false;
    if (glm::dot(normal, direction) > 0) normal = -normal;
    // `hit` is first written here, after every failing return, so a miss leaves the caller's value
    // as it was.
    hit.distance = distance;
    hit.point = origin + direction * hit.distance;
    hit.normal = glm::length(normal) > 1e-12f ? glm::normalize(normal) : -direction;
    hit.collider = body->collider;
    hit.transform = &body->collider->transform();
    return true;
}

std::vector<Collider*> PhysicsWorld::Overlap(const OverlapVolume& volume, uint32_t layerMask, bool triggers) {
    SyncTransforms();
    std::unique_ptr<btCollisionShape> shape;
    switch (volume.kind) {
        case OverlapVolume::Kind::Sphere: shape = std::make_unique<btSphereShape>(std::max(volume.radius, 1e-4f)); break;
        case OverlapVolume::Kind::Box: {
            glm::vec3 half = glm::max(glm::abs(volume.halfExtents), glm::vec3(1e-4f));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
            shape = std::move(box);
            break;
        }
        case OverlapVolume::Kind::Capsule:
            // Bullet takes the full distance between the cap centres: a halfSegment of 0.5 becomes
            // 1.
            shape = std::make_unique<btCapsuleShape>(std::max(volume.radius, 1e-4f), 2.0f * volume.halfSegment);
            break;
    }
    btCollisionObject query;
    query.setCollisionShape(shape.get());
    query.setWorldTransform(btTransform(ToBt(volume.rotation), ToBt(volume.center)));
    std::vector<Collider*> found;
    auto collect = [&](PhysicsBody& body, glm::vec3, float distance) {
        // A gap of up to 0.0001 still counts as overlap, to absorb rounding. The search through
        // `found` is needed because a body may report several contact points.
        if (distance <= 1e-4f && std::find(found.begin(), found.end(), body.collider) == found.end())
            found.push_back(body.collider);
    };
    QueryFilter filter{layerMask, triggers, nullptr};
    ContactCallback callback(query, filter, collect);
    m->world.contactTest(&query, callback);
    // contactTest skipped the grid bodies, so each is now tested through its triangle tree.
    // contactPairTest does not ask the callback's filter, which is why GridBodiesNear has already
    // applied it.
    for (PhysicsBody* body : m->GridBodiesNear(query, filter)) {
        TreeObject tree(*body);
        if (tree.valid) m->world.contactPairTest(&query, &tree.object, callback);
    }
    return found;
}

// Bullet first sweeps against convex shapes, then the capsule is cast against mesh triangles and
// grid cubes, limited by what Bullet found. The nearest contact wins, and motion of almost no
// length gives no hit.
std::optional<SweepHit> PhysicsWorld::SweepCapsule(const Collider* self, uint32_t layerMask,
                                                   const UprightCapsule& capsule, glm::vec3 from, glm::vec3 motion) {
    float length = glm::length(motion);
    if (!(length > 1e-9f)) return std::nullopt;
    QueryFilter filter{layerMask, false, self};
    // A little beyond the capsule, so that boxes it merely touches are searched too.
    glm::vec3 reach = glm::vec3(capsule.radius, capsule.halfSegment + capsule.radius, capsule.radius) + 0.01f;
    AabbCollector near;
    m->world.getBroadphase()->aabbTest(ToBt(glm::min(from, from + motion) - reach),
                                       ToBt(glm::max(from, from + motion) + reach), near);
    std::erase_if(near.bodies, [&](PhysicsBody* body) { return !body->inWorld || !filter.Accepts(&body->object); });

    SweepHit hit;
    // Infinity stands for no convex hit, and the limit taken from it below then becomes the whole
    // motion.
    hit.distance = INFINITY;
    // Bullet's sweep only when a convex collider is near: on open terrain there is none.
    if (std::any_of(near.bodies.begin(), near.bodies.end(), [](PhysicsBody* body) { return !IsMesh(*body); })) {
        btCapsuleShape shape(capsule.radius, 2.0f * capsule.halfSegment);
        btTransform start(btQuaternion::getIdentity(), ToBt(from));
        btTransform end(btQuaternion::getIdentity(), ToBt(from + motion));
        SweepCallback convex(start.getOrigin(), end.getOrigin(), filter);
        m->world.convexSweepTest(&shape, start, end, convex);
        if (convex.hasHit()) {
            hit.distance = convex.m_closestHitFraction * length;
            hit.point = ToGlm(convex.m_hitPointWorld);
            hit.normal = ToGlm(convex.m_hitNormalWorld);
            float normalLength = glm::length(hit.normal);
            // A normal too short to normalise is replaced by the direction opposite to the motion,
            // so callers still get a unit vector.
            hit.normal = normalLength > 1e-12f ? hit.normal / normalLength : -motion / length;
            hit.surfaceNormal = hit.normal;
            hit.collider = BodyOf(convex.m_hitCollisionObject)->collider;
        }
    }

    glm::vec3 low = glm::min(from, from + motion) - reach, high = glm::max(from, from + motion) + reach;
    // The first sweep for this collider creates an empty cache, which is then filled below.
    NearbyTriangles& nearby = m->nearby[self];
    if (!nearby.Serves(low, high)) {
        AabbCollector meshes;
        m->world.getBroadphase()->aabbTest(ToBt(low - NearbyTriangles::kMargin), ToBt(high + NearbyTriangles::kMargin),
                                           meshes);
        // Layers and triggers are deliberately not filtered here, because the cache may serve
        // later sweeps with another mask. The search is widened by kMargin just as Gather widens
        // its own box, or meshes in that margin would be missing from later sweeps.
        std::erase_if(meshes.bodies, [](PhysicsBody* body) { return !body->inWorld || !IsMesh(*body); });
        nearby.Gather(meshes.bodies, low, high);
    }
    glm::vec3 axis{0.0f, capsule.halfSegment, 0.0f};
    CapsuleCast cast(from - axis, from + axis, capsule.radius, motion);
    // The limit is a fraction of the motion: a convex hit at distance 2 on a motion of 4 gives
    // 0.5. Mesh contacts at or beyond it are discarded, so a tie goes to the convex collider.
    const float limit = std::min(hit.distance / length, 1.0f);
    std::optional<TriangleContact> nearest;
    const PhysicsBody* nearestBody = nullptr;
    // `before` is the limit the cast was given. A contact has to lie below it and, once there is a
    // nearest one, also win by Earlier.
    auto keep = [&](std::optional<TriangleContact> contact, float before, const PhysicsBody* body) {
        if (!contact || contact->fraction >= before || (nearest && !cast.Earlier(*contact, *nearest))) return;
        nearest = contact;
        nearestBody = body;
    };
    // Contacts up to kSameMoment behind the nearest are still let through, so that Earlier can
    // choose between faces met at practically the same time.
    auto before = [&] { return nearest ? std::min(nearest->fraction + CapsuleCast::kSameMoment, limit) : limit; };
    auto inReach = [&](glm::vec3 boxLow, glm::vec3 boxHigh) {
        return glm::all(glm::lessThanEqual(boxLow, high)) && glm::all(glm::lessThanEqual(low, boxHigh));
    };
    for (const NearbyTriangles::Group& group : nearby.groups()) {
        // The mask and trigger checks left out of the cache are made here for this sweep. The body
        // pointers stay valid because removing a mesh body invalidates the caches.
        if (!filter.Accepts(&group.body->object)) continue;
        for (size_t i = group.begin; i < group.end; ++i) {
            const NearbyTriangles::Triangle& triangle = nearby.triangles()[i];
            // The cache covers more space than this sweep, so a cheap box test comes before the
            // cast. Boxes that merely touch count as in reach.
            if (!inReach(triangle.low, triangle.high)) continue;
            const float until = before();
            keep(cast.Against(triangle.corners[0], triangle.corners[1], triangle.corners[2], until), until, group.body);
        }
        for (size_t i = group.boxBegin; i < group.boxEnd; ++i) {
            const NearbyTriangles::Box& box = nearby.boxes()[i];
            if (!inReach(box.low, box.high)) continue;
            const float until = before();
            keep(cast.AgainstBox(box.low, box.high, until), until, group.body);
        }
    }
    if (nearest) {
        // A mesh contact is kept only below the limit, so it is nearer than any convex hit and may
        // overwrite it.
        hit.distance = nearest->fraction * length;
        hit.point = nearest->point;
        hit.normal = nearest->normal;
        hit.surfaceNormal = nearest->faceNormal;
        hit.collider = nearestBody->collider;
    }
    if (!hit.collider) return std::nullopt;
    return hit;
}

std::optional<glm::vec3> PhysicsWorld::Penetration(const Collider* self, uint32_t layerMask,
                                                   const UprightCapsule& capsule, glm::vec3 at) {
    btCapsuleShape shape(capsule.radius, 2.0f * capsule.halfSegment);
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(at)));
    // Starting from zero means that only contacts with a negative distance count, so mere touching
    // gives no push. Only the deepest contact is answered, not the sum of all, and a caller in a
    // corner may have to ask again.
    float deepest = 0.0f;
    glm::vec3 push{0.0f};
    auto deepestContact = [&](PhysicsBody&, glm::vec3 normal, float distance) {
        if (distance < deepest) {
            deepest = distance;
            // The distance is negative, so this points out of the other body: -0.1 with an upward
            // normal gives a push of 0.1 upwards.
            push = normal * -distance;
        }
    };
    QueryFilter filter{layerMask, false, self};
    ContactCallback callback(query, filter, deepestContact);
    m->world.contactTest(&query, callback);
    glm::vec3 axis{0.0f, capsule.halfSegment, 0.0f};
    for (PhysicsBody* body : m->GridBodiesNear(query, filter)) {
        glm::vec3 reach(capsule.radius, capsule.radius + capsule.halfSegment, capsule.radius);
        // The search box goes into grid space and the triangles come back to world space, so the
        // normals can be compared with Bullet's. The depth is measured from the capsule's core
        // segment: with a radius of 0.4 and a triangle 0.3 away, the distance is -0.1.
        body->grid->ForEachTriangleNear(GridSpace(*body, at - reach), GridSpace(*body, at + reach),
                                        [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
            std::optional<SegmentContact> contact =
                NearestOnTriangle(at - axis, at + axis, FromGridSpace(*body, a), FromGridSpace(*body, b),
                                  FromGridSpace(*body, c));
            if (contact) deepestContact(*body, contact->normal, contact->distance - capsule.radius);
        });
    }
    if (deepest >= 0.0f) return std::nullopt;
    return push;
}

void PhysicsWorld::FixedStep(float /*seconds*/) {
    // Poses must be current before boxes are compared, or triggers would answer for where things
    // were.
    SyncTransforms();
    // A trigger that stays put meets only what moves: movers, and colliders on or below a Kinematic.
    // So the step starts from the moving bodies, never from every trigger of the world.
    std::vector<PhysicsBody*> moving = m->movers;
    for (const Kinematic* kinematic : Kinematic::all())
        if (!kinematic->destroyPending()) m->CollectBelow(kinematic->transform(), moving);
    // Sorted by address for the binary search in isMoving. Duplicates arise when a mover sits
    // below a Kinematic or one Kinematic lies below another.
    std::sort(moving.begin(), moving.end());
    moving.erase(std::unique(moving.begin(), moving.end()), moving.end());
    const auto isMoving = [&](PhysicsBody& body) { return std::binary_search(moving.begin(), moving.end(), &body); };
    btBroadphaseInterface& broadphase = *m->world.getBroadphase();
    const auto takesPart = [](const PhysicsBody& body) {
        return body.inWorld && (!body.mover || body.mover->detectCollisions);
    };

    std::vector<TriggerEvents::Contact> contacts;
    const auto test = [&](PhysicsBody& trigger, PhysicsBody& other, bool triggerMoving) {
        if (&other == &trigger || !other.collider) return;
        // For triggers 3 and 8 only the call with 3 as the trigger goes on, so the pair is
        // recorded as (3, 8). If 8 rests and 3 moves, the resting pass drops the pair here and the
        // moving pass of 3 finds it.
        if (other.collider->isTrigger && other.id < trigger.id) return;  // each trigger pair once
        if (&other.collider->gameObject() == &trigger.collider->gameObject()) return;
        if (other.mover && !other.mover->detectCollisions) return;
        if (Layers::GetIgnoreCollision(LayerOf(*trigger.collider), LayerOf(*other.collider))) return;
        if (!triggerMoving && !isMoving(other)) return;
        TouchCallback touch;
        // Only the other body can be on a grid, since FitsGrid refuses triggers. Its own object is
        // just the surrounding box, and testing that would report a touch in the empty space
        // around the mesh.
        if (other.grid) {
            TreeObject tree(other);
            if (tree.valid) m->world.contactPairTest(&trigger.object, &tree.object, touch);
        } else {
            m->world.contactPairTest(&trigger.object, &other.object, touch);
        }
        if (touch.touching) contacts.push_back({trigger.id, other.id, trigger.collider, other.collider});
    };
    // Resting triggers, each with the moving bodies whose boxes meet its own.
    std::vector<std::pair<PhysicsBody*, PhysicsBody*>> restingPairs;
    // The search runs from each moving body to the resting triggers near it, so its cost follows
    // the number of moving bodies.
    for (PhysicsBody* other : moving) {
        if (!other->inWorld) continue;
        btVector3 otherLow, otherHigh;
        broadphase.getAabb(other->object.getBroadphaseHandle(), otherLow, otherHigh);
        AabbCollector near;
        broadphase.aabbTest(otherLow, otherHigh, near);
        for (PhysicsBody* trigger : near.bodies) {
            // Moving triggers are left to the later pass, which tests them against everything
            // near. Taking them here as well would record their contacts twice.
            if (!trigger->collider || !trigger->collider->isTrigger || !takesPart(*trigger) || isMoving(*trigger)) continue;
            // The tree's boxes may be wider than the bodies'; the pass compares the bodies' own.
            btVector3 low, high;
            broadphase.getAabb(trigger->object.getBroadphaseHandle(), low, high);
            if (TestAabbAgainstAabb2(low, high, otherLow, otherHigh)) restingPairs.emplace_back(trigger, other);
        }
    }
    // Triggers in the order they joined, as a pass over every body would meet them.
    std::stable_sort(restingPairs.begin(), restingPairs.end(),
                     [](const auto& a, const auto& b) { return a.first->id < b.first->id; });
    std::vector<PhysicsBody*> movingTriggers;
    for (PhysicsBody* body : moving)
        if (body->collider && body->collider->isTrigger && takesPart(*body)) movingTriggers.push_back(body);
    std::sort(movingTriggers.begin(), movingTriggers.end(),
              [](const PhysicsBody* a, const PhysicsBody* b) { return a->id < b->id; });
    auto resting = restingPairs.begin();
    // Resting and moving triggers are merged by id: with resting triggers 2 and 6 and a moving
    // trigger 4, the tests run 2, 4, 6. The loop after this one handles resting triggers with ids
    // above the last moving one.
    for (PhysicsBody* trigger : movingTriggers) {
        for (; resting != restingPairs.end() && resting->first->id < trigger->id; ++resting)
            test(*resting->first, *resting->second, false);
        btVector3 low, high;
        broadphase.getAabb(trigger->object.getBroadphaseHandle(), low, high);
        AabbCollector near;
        broadphase.aabbTest(low, high, near);
        // The list includes the trigger itself, which `test` turns away.
        for (PhysicsBody* other : near.bodies) test(*trigger, *other, true);
    }
    for (; resting != restingPairs.end(); ++resting) test(*resting->first, *resting->second, false);
    // All contacts of the step go over in one call, and the call is made even when there are none.
    m->triggers.Step(contacts);
}

}  // namespace Cubrix
