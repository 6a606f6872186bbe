/*
 * Checks casts, overlap queries and layer masks against small scenes below a hero at the origin.
 * Queries start from the hero's own position, so they would find its collider first unless the
 * mask leaves its layer out. The tests place boxes at known heights and work out distances by
 * hand. They don't step the world, which shows that queries pick up new and moved objects by
 * themselves. The layer name test needs no scene and uses no fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "support/World.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using engine::testing::MakeBall;
using engine::testing::MakeBox;

namespace {

constexpr int kHeroLayer = 8;
constexpr int kLineLayer = 9;

// The start check's shape: a hero on its own layer, things below it, a cast straight down.
class QueriesTest : public ::testing::Test {
protected:
    // Members are set up before this body runs, so the world already exists when the hero is
    // created in it. The hero is thus older than whatever a test adds, which decides ties and
    // result order.
    QueriesTest() {
        hero = &MakeBall("Hero", {0, 0}, 0.5f, RigidbodyType2D::Kinematic);
        hero->SetLayer(kHeroLayer);
    }
    // Sets every bit but bit 8. Masks hold one bit per layer, so further layers are taken out the
    // same way, with & ~(1 << layer).
    int AllButHero() const { return ~(1 << kHeroLayer); }
    engine::testing::World world;
    SceneObject* hero = nullptr;
};

TEST_F(QueriesTest, CircleCastHitsTheFirstColliderInTheMask) {
    auto& near = MakeBox("Near", {0, -8}, {4, 0.5f});
    near.SetLayer(kLineLayer);
    near.SetTag("Line");
    auto& far = MakeBox("Far", {0, -20}, {4, 0.5f});
    far.SetTag("Floor");

    auto hit = Physics2D::CircleCast({0, 0}, 1.25f, Vector2::down(), 40, AllButHero());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.Get(), near.GetComponent<Collider2D>())
        << "the hero at the origin is skipped by the mask";
    EXPECT_TRUE(hit.collider->CompareTag("Line"));
    // The circle's edge meets the box top (y = -7.75) when its centre is 1.25 above it.
    EXPECT_NEAR(hit.distance, 7.75f - 1.25f, 0.01f);
    // Distance 6.5 over a reach of 40 gives 0.1625. The centroid is the circle's centre at the
    // hit, one radius above the touched point.
    EXPECT_NEAR(hit.fraction, hit.distance / 40, 1e-5f);
    EXPECT_NEAR(hit.centroid.y, -6.5f, 0.01f);
    EXPECT_NEAR(hit.point.y, -7.75f, 0.02f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);

    // Without the near box's layer the cast goes on to the far box, whose top at -19.75 is met
    // after 18.5, still within 40.
    hit = Physics2D::CircleCast({0, 0}, 1.25f, Vector2::down(), 40, AllButHero() & ~(1 << kLineLayer));
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit.collider->CompareTag("Floor"));

    // A reach of 5 falls short of the 6.5 needed.
    EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 1.25f, Vector2::down(), 5, AllButHero())) << "out of reach";
    // At x = 10 the circle reaches left to 8.75, while the boxes end at 2.
    EXPECT_FALSE(Physics2D::CircleCast({10, 0}, 1.25f, Vector2::down(), 40, AllButHero()))
        << "beside the boxes";
}

TEST_F(QueriesTest, CastsStartingInsideReportDistanceZeroAndTheReversedDirection) {
    // Spans y from -1.5 to 0.5, so the origin lies inside it and both queries start in overlap.
    MakeBox("Around", {0, -0.5f}, {4, 2});
    const Vector2 direction = Vector2(1, -1).normalized();
    const int everything = Physics2D::AllLayers;

    for (auto hit : {Physics2D::CircleCast({0, 0}, 0.5f, direction, 10, AllButHero()),
                     Physics2D::Raycast({0, 0}, direction, 10, AllButHero())}) {
        ASSERT_TRUE(hit);
        EXPECT_TRUE(hit.collider->gameObject().name() == "Around");
        EXPECT_EQ(hit.distance, 0);
        EXPECT_EQ(hit.fraction, 0);
        EXPECT_TRUE(hit.point == Vector2(0, 0));
        EXPECT_TRUE(hit.normal == -direction);
    }
    // With every layer the caster's own collider counts too; it was created first, so it wins the tie.
    auto own = Physics2D::CircleCast({0, 0}, 0.5f, direction, 10, everything);
    ASSERT_TRUE(own);
    EXPECT_EQ(&own.collider->gameObject(), hero);
}

TEST_F(QueriesTest, TriggersAreHitOnlyWhileQueriesHitTriggers) {
    MakeBox("Zone", {0, -4}, {4, 1}, true);
    MakeBox("Floor", {0, -10}, {4, 1});
    // Has to come before the loop, which changes this setting.
    EXPECT_TRUE(Physics2D::queriesHitTriggers()) << "the default";

    struct Case {
        bool hitTriggers;
        const char* expected;
    } cases[] = {{true, "Zone"}, {false, "Floor"}};
    for (auto c : cases) {
        Physics2D::SetQueriesHitTriggers(c.hitTriggers);
        EXPECT_EQ(Physics2D::CircleCast({0, 0}, 0.5f, Vector2::down(), 40, AllButHero()).collider->name(),
                  c.expected);
        EXPECT_EQ(Physics2D::Raycast({0, 0}, Vector2::down(), 40, AllButHero()).collider->name(), c.expected);
        // The circle lies wholly inside the zone, so with triggers left out there is nothing else
        // for it to find.
        auto* overlap = Physics2D::OverlapCircle({0, -4}, 0.2f, AllButHero());
        EXPECT_EQ(overlap != nullptr, c.hitTriggers);
    }
}

TEST_F(QueriesTest, RaycastAndOverlapsSeeTheWorldAsItIsNow) {
    auto& box = MakeBox("Box", {0, -5}, {2, 2});
    auto hit = Physics2D::Raycast({0, 0}, Vector2::down(), 20, AllButHero());
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 4, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-5f);
    EXPECT_TRUE(hit.centroid == hit.point);

    // Moved by its transform, with no physics step in between.
    box.transform().SetPosition({5, -5, 0});
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, Vector2::down(), 20, AllButHero()));
    EXPECT_EQ(Physics2D::OverlapPoint({5.5f, -5.5f}, AllButHero()), box.GetComponent<Collider2D>());

    // The ball's centre is 0.8 from the query's, less than the two radii together, and the box top
    // touches that centre. The ball is dynamic but stays put, as no step runs.
    MakeBall("Other", {5, -3.2f}, 0.5f);
    auto all = Physics2D::OverlapCircleAll({5, -4}, 0.5f, AllButHero());
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name(), "Box") << "creation order";
    EXPECT_EQ(all[1]->name(), "Other");
    EXPECT_TRUE(Physics2D::OverlapCircleAll({-5, -4}, 0.5f, AllButHero()).empty());
}

TEST(LayerMaskNames, MasksFollowTheNameTable) {
    LayerMask::SetLayerName(kHeroLayer, "Player");
    LayerMask::SetLayerName(kLineLayer, "Line");
    EXPECT_EQ(LayerMask::NameToLayer("Player"), kHeroLayer);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Nothing"), -1);
    EXPECT_EQ(LayerMask::LayerToName(kLineLayer), "Line");
    EXPECT_EQ(LayerMask::GetMask({"Player", "Line"}), (1 << kHeroLayer) | (1 << kLineLayer));
    // Must exist before the call below to catch its warning. The unknown name adds no bit to the
    // mask, so what remains is Default, layer 0, with the value 1.
    LogCapture capture;
    EXPECT_EQ(LayerMask::GetMask({"Nothing", "Default"}), 1);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Nothing"), 1);
    LayerMask::SetLayerName(kHeroLayer, "");
    LayerMask::SetLayerName(kLineLayer, "");
}

}  // namespace
