/*
 * Checks the transform hierarchy: what happens to a pose when an object changes parent, and how
 * children are found and ordered. The pose tests set local values with Apply, call SetParent or
 * SetPosition, and compare the result with the earlier world pose or with values worked out by
 * hand. Computed floats are compared within small tolerances, since keeping a world pose means
 * undoing the parent's matrix. The tree tests share one small fixed hierarchy.
 */
#include "platform/engine/transform.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/world.h"

namespace {

using engine::Affine2;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using engine::World;

struct Pose {
    Vec3 position;
    float rotation = 0;
    Vec2 scale{1, 1};
};

// Writes local values only; the z scale stays 1, as a Pose has none.
void Apply(Transform& t, const Pose& p) {
    t.localPosition = p.position;
    t.localRotation = p.rotation;
    t.localScale = {p.scale.x, p.scale.y, 1};
}

void ExpectSameMatrix(const Affine2& got, const Affine2& want) {
    constexpr float eps = 1e-4f;
    EXPECT_NEAR(got.a, want.a, eps);
    EXPECT_NEAR(got.b, want.b, eps);
    EXPECT_NEAR(got.c, want.c, eps);
    EXPECT_NEAR(got.d, want.d, eps);
    EXPECT_NEAR(got.tx, want.tx, eps);
    EXPECT_NEAR(got.ty, want.ty, eps);
}

struct ReparentCase {
    const char* name;
    Pose grandparent, parent;  // local poses; the parent sits under the grandparent
    Pose child;                // the child's pose at the top level, before it moves
};
// What the case is, in listings and in its name.
void PrintTo(const ReparentCase& c, std::ostream* os) { *os << c.name; }

class SetParentKeepsTheWorldPose : public ::testing::TestWithParam<ReparentCase> {};

TEST_P(SetParentKeepsTheWorldPose, OnScreenNothingMoves) {
    const ReparentCase& c = GetParam();
    World world;
    GameObject* gp = world.CreateObject("Grandparent");
    GameObject* parent = world.CreateObject("Parent", &gp->transform());
    GameObject* child = world.CreateObject("Child");
    Apply(gp->transform(), c.grandparent);
    Apply(parent->transform(), c.parent);
    Apply(child->transform(), c.child);
    Transform& t = child->transform();
    const Affine2 before = t.WorldMatrix();
    // Affine2 has no depth, so z is checked apart from the matrix.
    const float zBefore = t.position().z;
    const float rotationBefore = t.rotation();

    t.SetParent(&parent->transform());
    EXPECT_EQ(t.parent(), &parent->transform());
    ExpectSameMatrix(t.WorldMatrix(), before);
    EXPECT_NEAR(t.position().z, zBefore, 1e-5);
    // The angle is compared only if neither ancestor mirrors. A mirror in x equals a half turn
    // with a mirror in y, so one matrix can be read as two different angles. The Mirrored case
    // gives -1 * 1 = -1 and skips this.
    if (c.grandparent.scale.x * c.grandparent.scale.y > 0 && c.parent.scale.x * c.parent.scale.y > 0) {
        EXPECT_NEAR(t.rotation(), rotationBefore, 1e-3);
    }

    t.SetParent(nullptr);  // and back to the top level
    EXPECT_EQ(t.parent(), nullptr);
    ExpectSameMatrix(t.WorldMatrix(), before);
    EXPECT_NEAR(t.localPosition.z, zBefore, 1e-5);
}

// An uneven scale over a turned child gives a shear, which a position, one angle and a scale
// cannot express. So UnevenScale leaves its child unturned, and the turned children, in Mirrored
// and Nested, have ancestors whose x and y scales are equal in size. A new case has to respect
// this for its matrix to be kept.
INSTANTIATE_TEST_SUITE_P(
    Parents, SetParentKeepsTheWorldPose,
    ::testing::Values(ReparentCase{"Translated", {}, {{3, -2, 0}}, {{1, 1, 0}}},
                      ReparentCase{"RotatedAndScaled", {}, {{2, 3, 0}, 90, {2, 2}}, {{4, 3, 0}}},
                      ReparentCase{"UnevenScale", {}, {{0, 1, 0}, 0, {2, 0.5f}}, {{1, 2, 0}, 0, {1, 3}}},
                      ReparentCase{"Mirrored", {}, {{1, 0, 0}, 0, {-1, 1}}, {{2, 2, 0}, 15, {1, 1}}},
                      ReparentCase{"Nested",
                                   {{-1, 2, 0}, 30, {1.5f, 1.5f}},
                                   {{1, 0, 0}, -45, {2, 2}},
                                   {{-3, 5, 0}, 20, {1.2f, 0.8f}}},
                      ReparentCase{"Depth", {{0, 0, 1}}, {{0, 0, 2}}, {{5, 5, 7}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Transform, SetParentGivesTheLocalValuesUnderTheParent) {
    World world;
    GameObject* parent = world.CreateObject("Parent");
    Apply(parent->transform(), {{2, 3, 0}, 90, {2, 2}});
    GameObject* child = world.CreateObject("Child");
    child->transform().localPosition = {4, 3, 0};
    child->transform().SetParent(&parent->transform());
    const Transform& t = child->transform();
    // The child lies (2, 0) from the parent; turned back by 90 degrees that is (0, -2), and
    // divided by the scale of 2 it is (0, -1). The scale 1 becomes 0.5 in the same way, and 0.5 *
    // 2 gives lossyScale 1.
    EXPECT_NEAR(t.localPosition.x, 0, 1e-5);
    EXPECT_NEAR(t.localPosition.y, -1, 1e-5);
    EXPECT_NEAR(t.localRotation, -90, 1e-3);
    EXPECT_NEAR(t.localScale.x, 0.5, 1e-5);
    EXPECT_NEAR(t.localScale.y, 0.5, 1e-5);
    EXPECT_NEAR(t.lossyScale().x, 1, 1e-5);
}

TEST(Transform, SetParentWithoutKeepingTheWorldKeepsTheLocalValues) {
    World world;
    GameObject* parent = world.CreateObject("Parent");
    Apply(parent->transform(), {{10, 0, 0}, 0, {2, 2}});
    GameObject* child = world.CreateObject("Child");
    child->transform().localPosition = {1, 1, 0};
    child->transform().SetParent(&parent->transform(), false);
    // The local values are not recomputed, so they compare exactly. The child moves in the world
    // instead: x = 10 + 2 * 1 = 12, y = 0 + 2 * 1 = 2.
    EXPECT_EQ(child->transform().localPosition, (Vec3{1, 1, 0}));
    EXPECT_NEAR(child->transform().position().x, 12, 1e-5);
    EXPECT_NEAR(child->transform().position().y, 2, 1e-5);
}

TEST(Transform, SetPositionUnderATurnedParentLandsThere) {
    World world;
    GameObject* parent = world.CreateObject("Parent");
    Apply(parent->transform(), {{1, 2, 0.5f}, 60, {3, 3}});
    GameObject* child = world.CreateObject("Child", &parent->transform());
    // Takes a world position, so the parent's offset, turn, scale and depth must all be undone to
    // get the local one.
    child->transform().SetPosition({-4, 7, 2});
    const Vec3 p = child->transform().position();
    EXPECT_NEAR(p.x, -4, 1e-4);
    EXPECT_NEAR(p.y, 7, 1e-4);
    EXPECT_NEAR(p.z, 2, 1e-5);
}

class TransformTreeTest : public ::testing::Test {
  protected:
    World world;
    // Root holds A, B and C, and A holds A1 and A2. Siblings stand in the order SetUp creates
    // them, which the index checks rely on.
    GameObject *root = nullptr, *a = nullptr, *a1 = nullptr, *a2 = nullptr, *b = nullptr, *c = nullptr;

    void SetUp() override {
        root = world.CreateObject("Root");
        a = world.CreateObject("A", &root->transform());
        a1 = world.CreateObject("A1", &a->transform());
        a2 = world.CreateObject("A2", &a->transform());
        b = world.CreateObject("B", &root->transform());
        c = world.CreateObject("C", &root->transform());
    }
    static std::vector<std::string> ChildNames(const GameObject* go) {
        std::vector<std::string> out;
        for (const Transform* t : go->transform().children()) out.push_back(t->gameObject()->name);
        return out;
    }
};

TEST_F(TransformTreeTest, FindFollowsAPathOfChildNames) {
    const Transform& r = root->transform();
    EXPECT_EQ(r.Find("A/A2"), &a2->transform());
    EXPECT_EQ(r.Find("B"), &b->transform());
    EXPECT_EQ(root->FindChild("A/A1"), a1);
    EXPECT_EQ(r.Find("A2"), nullptr) << "only a direct child matches the first part";
    EXPECT_EQ(r.Find("A/Nope"), nullptr);
    EXPECT_EQ(r.Find("Nope/A1"), nullptr);
    // Layouts look up panels that start hidden.
    b->SetActive(false);
    EXPECT_EQ(r.Find("B"), &b->transform());
}

TEST_F(TransformTreeTest, ChildrenByPositionAndSiblingIndex) {
    EXPECT_EQ(root->transform().childCount(), 3);
    EXPECT_EQ(root->GetChild(0), a);
    EXPECT_EQ(root->GetChild(2), c);
    // One past the end and a negative index both give null.
    EXPECT_EQ(root->GetChild(3), nullptr);
    EXPECT_EQ(root->GetChild(-1), nullptr);
    EXPECT_EQ(a->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(c->transform().GetSiblingIndex(), 2);
    EXPECT_EQ(a2->transform().GetSiblingIndex(), 1);

    // Moving a child out and back puts it last; the others close up.
    a->transform().SetParent(nullptr);
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(b->transform().GetSiblingIndex(), 0);
    // Root keeps place 0 at the top level, and the newcomer goes after it.
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1) << "as the second top-level object";
    a->transform().SetParent(&root->transform());
    // SetParent adds at the end of the children; the old place 0 is not restored.
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(a->transform().GetSiblingIndex(), 2);
    EXPECT_EQ(root->FindChild("A/A1"), a1) << "the subtree moved with its root";
}

}  // namespace
