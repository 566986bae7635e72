// 2D colliders and point queries: board tiles found through the camera under a screen point,
// polygon insides against their bounding boxes, placement by the Transform.
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::BoxCollider2D;
using engine::Camera;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::Colliders2D;
using engine::GameObject;
using engine::PolygonCollider2D;
using engine::Vector2;

class CollidersTest : public engine::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject& eye = GameObject::Create("Main Camera");
        eye.SetTag(Camera::kMainCameraTag);
        eye.GetTransform().SetLocalPosition({0, 0, -10});
        camera = &eye.AddComponent<Camera>();  // 10 units over 1080 pixels
    }
    Vector2 ScreenOf(Vector2 world) const { return camera->WorldToScreenPoint({world.x, world.y, 0}).XY(); }

    PolygonCollider2D& Tile(const char* name, Vector2 at) {
        GameObject& tile = GameObject::Create(name);
        tile.SetTag("UserTile");
        tile.GetTransform().SetLocalPosition({at.x, at.y, 0});
        auto& shape = tile.AddComponent<PolygonCollider2D>();
        shape.points = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};  // a diamond
        return shape;
    }

    Camera* camera = nullptr;
};

TEST_F(CollidersTest, ScreenPointFindsThePolygonTileUnderItAndNoneOutside) {
    PolygonCollider2D& tile = Tile("UserTile_1", {2, 1});
    Tile("UserTile_2", {4, 1});
    struct Case {
        const char* name;
        Vector2 world;
        bool found;
    };
    const Case cases[] = {
        {"centre", {2, 1}, true},
        {"near a vertex", {2.95f, 1}, true},
        {"just inside an edge", {2.45f, 1.45f}, true},
        {"bounding box corner, outside the diamond", {2.8f, 1.8f}, false},
        {"bounding box edge middle, outside", {1.1f, 0.2f}, false},
        {"beyond the box", {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collider2D* hit = Colliders2D::AtScreenPoint(*camera, ScreenOf(c.world));
        EXPECT_EQ(hit == &tile, c.found);
        if (c.found) {
            EXPECT_TRUE(hit->GetGameObject().CompareTag("UserTile"));
        } else {
            EXPECT_EQ(hit, nullptr);
        }
    }
    EXPECT_EQ(Colliders2D::AtScreenPoint(*camera, ScreenOf({4, 1}))->GetGameObject().Name(), "UserTile_2");
    // Edges and vertices belong to the shape.
    EXPECT_TRUE(tile.OverlapPoint({2.5f, 1.5f}));
    EXPECT_TRUE(tile.OverlapPoint({3, 1}));
    EXPECT_FALSE(tile.OverlapPoint({3.001f, 1}));
}

TEST_F(CollidersTest, OnlyEnabledCollidersOnActiveObjectsCount) {
    PolygonCollider2D& tile = Tile("Tile", {0, 0});
    EXPECT_EQ(Colliders2D::OverlapPoint({0, 0}), &tile);
    tile.SetEnabled(false);
    EXPECT_EQ(Colliders2D::OverlapPoint({0, 0}), nullptr);
    tile.SetEnabled(true);
    tile.GetGameObject().SetActive(false);
    EXPECT_EQ(Colliders2D::OverlapPoint({0, 0}), nullptr);
    // Outside the camera's viewport nothing is found.
    tile.GetGameObject().SetActive(true);
    camera->viewportRect = {0.75f, 0, 0.25f, 1};
    EXPECT_EQ(Colliders2D::AtScreenPoint(*camera, {100, 540}), nullptr);
    EXPECT_EQ(Colliders2D::AtScreenPoint(*camera, camera->PixelRect().Center()), &tile);
}

TEST_F(CollidersTest, ShapesFollowTheirTransformAndOffset) {
    GameObject& box = GameObject::Create("Box");
    box.GetTransform().SetLocalPosition({10, 0, 0});
    box.GetTransform().SetLocalEulerAngles({0, 0, 90});
    box.GetTransform().SetLocalScale({2, 1, 1});
    auto& rect = box.AddComponent<BoxCollider2D>();
    rect.size = {2, 1};  // local 2 x 1, scaled to 4 x 1, turned upright: 1 wide, 4 tall
    EXPECT_TRUE(rect.OverlapPoint({10, 1.9f}));
    EXPECT_TRUE(rect.OverlapPoint({10.45f, -1.9f}));
    EXPECT_FALSE(rect.OverlapPoint({11.5f, 0}));
    EXPECT_FALSE(rect.OverlapPoint({10, 2.1f}));

    GameObject& ball = GameObject::Create("Ball");
    ball.GetTransform().SetLocalPosition({-5, -5, 3});
    auto& circle = ball.AddComponent<CircleCollider2D>();
    circle.radius = 1;
    circle.offset = {1, 0};
    EXPECT_TRUE(circle.OverlapPoint({-4, -5}));
    EXPECT_TRUE(circle.OverlapPoint({-3, -5}));  // on the rim
    EXPECT_FALSE(circle.OverlapPoint({-6, -5}));

    // Overlapping colliders come in scene order.
    auto& cover = GameObject::Create("Cover").AddComponent<BoxCollider2D>();
    cover.size = {100, 100};
    std::vector<Collider2D*> all = Colliders2D::OverlapPointAll({-4, -5});
    EXPECT_EQ(all, (std::vector<Collider2D*>{&circle, &cover}));
    EXPECT_EQ(Colliders2D::OverlapPoint({-4, -5}), &circle);
}

TEST_F(CollidersTest, DegenerateAndSelfCrossingPolygons) {
    GameObject& o = GameObject::Create("Shape");
    auto& shape = o.AddComponent<PolygonCollider2D>();
    EXPECT_FALSE(shape.OverlapPoint({0, 0}));
    shape.points = {{0, 0}, {1, 1}};
    EXPECT_FALSE(shape.OverlapPoint({0.5f, 0.5f}));
    // A bow tie: the two triangles are inside, the space above and below the crossing is not.
    shape.points = {{-1, -1}, {1, 1}, {1, -1}, {-1, 1}};
    EXPECT_TRUE(shape.OverlapPoint({-0.8f, 0}));
    EXPECT_TRUE(shape.OverlapPoint({0.8f, 0}));
    EXPECT_FALSE(shape.OverlapPoint({0, 0.8f}));
}

}  // namespace
