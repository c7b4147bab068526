// Joints, skinning and constraints posed through the graph, and a rigged real scene's swim.
#include "tests/host/commands/commandFixture.h"

#include "dg/evaluation.h"
#include "dg/scene.h"
#include "shapes/shapeData.h"
#include "shapes/shapeGeometry.h"

#include <host/render.h>
#include <host/scene.h>
#include <host/sceneFile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Rig = CommandTest;

struct Point {
    double x, y, z;
};

// The world position of a transform's origin (its world matrix's translation).
Point worldPosition(const std::string& node) {
    const std::vector<std::string> m = melStrings("getAttr " + node + ".wm[0]");
    EXPECT_EQ(m.size(), 16u) << node;
    if (m.size() != 16) return {0, 0, 0};
    return {std::stod(m[12]), std::stod(m[13]), std::stod(m[14])};
}

// Where a unit vector along the node's local axis points in the world.
Point worldAxis(const std::string& node, int axis) {
    const std::vector<std::string> m = melStrings("getAttr " + node + ".wm[0]");
    if (m.size() != 16) return {0, 0, 0};
    const size_t row = static_cast<size_t>(axis) * 4;
    return {std::stod(m[row]), std::stod(m[row + 1]), std::stod(m[row + 2])};
}

void expectPoint(const Point& actual, const Point& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-6) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-6) << what;
}

// A point of a mesh node's geometry as its history and deformers leave it (object space).
Point vertex(const std::string& mesh, int index) {
    auto nodes = host::scene().nodesNamed(mesh);
    auto data = nodes.empty() ? nullptr : host::meshDataOf(nodes.front());
    EXPECT_TRUE(data && data->mesh && index < data->mesh->vertexCount()) << mesh << " " << index;
    if (!data || !data->mesh || index >= data->mesh->vertexCount()) return {0, 0, 0};
    const auto& p = data->mesh->point(index);
    return {p.x, p.y, p.z};
}

TEST_F(Rig, DagMatricesFollowTheHierarchy) {
    mel("createNode transform -n grand");
    mel("createNode transform -n middle -p grand");
    mel("polyCube -n box");
    mel("parent box middle");
    mel("setAttr middle.t 0 1 0");
    expectPoint(worldPosition("box"), {0, 1, 0}, "under middle");
    // A change two levels up reaches the parent and world matrices below.
    mel("setAttr grand.t 5 0 0");
    expectPoint(worldPosition("box"), {5, 1, 0}, "grand moved");
    const std::vector<std::string> parent = melStrings("getAttr box.pm[0]");
    ASSERT_EQ(parent.size(), 16u);
    EXPECT_NEAR(std::stod(parent[12]), 5.0, 1e-9);
    const std::vector<std::string> inverse = melStrings("getAttr box.wim[0]");
    ASSERT_EQ(inverse.size(), 16u);
    EXPECT_NEAR(std::stod(inverse[13]), -1.0, 1e-9);
    // So does the shape's world mesh.
    auto shape = host::scene().nodesNamed("boxShape").front();
    auto worldMesh = [&] {
        auto attribute = shape->findAttribute("worldMesh");
        host::PlugRef plug = host::makePlugRef(shape, attribute);
        plug.indices.back() = 0;
        auto data = std::dynamic_pointer_cast<host::MeshData>(host::evaluatePlug(plug)->data);
        return data->mesh->boundingBox().min;
    };
    EXPECT_NEAR(worldMesh().x, 4.5, 1e-9);
    mel("setAttr grand.t 7 0 0");
    EXPECT_NEAR(worldMesh().x, 6.5, 1e-9);
    // Taken out from under them (this host's parent command keeps the local values).
    mel("parent -w box");
    expectPoint(worldPosition("box"), {0, 0, 0}, "unparented");
    mel("setAttr grand.t 0 3 0");
    expectPoint(worldPosition("box"), {0, 0, 0}, "no longer follows grand");
}

TEST_F(Rig, JointMatrices) {
    struct JointCase {
        std::string name;
        std::vector<std::string> setup;  // on joints "root" and its child "tip" at x = 2
        Point tipPosition;
        Point tipXAxis;
    };
    const std::vector<JointCase> cases{
        {"rest", {}, {2, 0, 0}, {1, 0, 0}},
        {"rotate", {"setAttr root.rz 90"}, {0, 2, 0}, {0, 1, 0}},
        {"joint orient turns the bone like a rotate",
         {"setAttr root.jo 0 0 90"},
         {0, 2, 0},
         {0, 1, 0}},
        // The orient applies after the rotate: rotating X then orienting about Z.
        {"rotate then orient", {"setAttr root.rx 90", "setAttr root.joz 90"}, {0, 2, 0}, {0, 1, 0}},
        {"rotate axis before the rotate",
         {"setAttr root.ra 0 0 90", "setAttr root.ry 90"},
         {0, 2, 0},
         {0, 1, 0}},
        {"tip orient leaves its position", {"setAttr tip.jo 0 0 90"}, {2, 0, 0}, {0, 1, 0}},
        // A scaled parent moves the child but, compensated, does not scale it.
        {"segment scale compensate", {"setAttr root.s 2 2 2"}, {4, 0, 0}, {1, 0, 0}},
        {"without compensation",
         {"setAttr root.s 2 2 2", "setAttr tip.ssc 0"},
         {4, 0, 0},
         {2, 0, 0}},
    };
    for (const auto& c : cases) {
        mel("createNode joint -n root");
        mel("createNode joint -n tip -p root");
        mel("setAttr tip.t 2 0 0");
        mel("connectAttr root.s tip.is");
        for (const auto& line : c.setup) mel(line);
        expectPoint(worldPosition("tip"), c.tipPosition, c.name + ": tip position");
        expectPoint(worldAxis("tip", 0), c.tipXAxis, c.name + ": tip x axis");
        mel("delete root");
    }
}

// A strip of four points along x (object space x -1.5 and 1.5, under a transform at x = 1.5),
// its first two weighted to joint "root" (at the origin) and the others to "tip" (at x = 2),
// bound in the pose the joints have now. The skin reads the world mesh of the strip's
// original shape, as a bound character's does.
// A strip bound to a two-joint chain. Distances are written in the scene's linear unit, of
// `centimetres` each; the skin's matrices in centimetres, as files write them.
void makeSkinnedStrip(double centimetres = 1.0) {
    const auto length = [&](double cm) { return std::to_string(cm / centimetres); };
    mel("createNode joint -n root");
    mel("createNode joint -n tip -p root");
    mel("setAttr tip.t " + length(2) + " 0 0");
    mel("polyPlane -n strip -w " + length(3) + " -h " + length(1) + " -sx 1 -sy 1");
    mel("setAttr strip.tx " + length(1.5));
    mel("createNode mesh -n stripOrig -p strip");
    mel("setAttr stripOrig.io yes");
    mel("connectAttr polyPlane1.output stripOrig.i");
    mel("createNode skinCluster -n skin");
    mel("connectAttr -f stripOrig.w[0] skin.ip[0].ig");
    mel("connectAttr -f skin.og[0] stripShape.i");
    mel("connectAttr root.wm[0] skin.ma[0]");
    mel("connectAttr tip.wm[0] skin.ma[1]");
    mel("setAttr skin.pm[0] -type \"matrix\" 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1");
    mel("setAttr skin.pm[1] -type \"matrix\" 1 0 0 0 0 1 0 0 0 0 1 0 -2 0 0 1");
    mel("setAttr skin.gm -type \"matrix\" 1 0 0 0 0 1 0 0 0 0 1 0 1.5 0 0 1");
}

TEST_F(Rig, TwoJointSkinAtAKnownPose) {
    makeSkinnedStrip();
    std::vector<Point> bind;
    for (int v = 0; v < 4; ++v) bind.push_back(vertex("stripOrig", v));
    // The sparse form the host saves weights in: a count, then index-weight pairs.
    std::string weights = "setAttr \"skin.wl[0:3].w\"";
    for (int v = 0; v < 4; ++v)
        weights += bind[static_cast<size_t>(v)].x < 0 ? " 1 0 1" : " 2 0 0.25 1 0.75";
    mel(weights);
    // The bind pose leaves every point where it is.
    for (int v = 0; v < 4; ++v)
        expectPoint(vertex("stripShape", v), bind[static_cast<size_t>(v)],
                    "bind pose vertex " + std::to_string(v));

    // Bending the tip a quarter turn about Z swings its points around x = 2 (world).
    mel("setAttr tip.rz 90");
    for (int v = 0; v < 4; ++v) {
        const Point b = bind[static_cast<size_t>(v)];
        if (b.x < 0) {
            expectPoint(vertex("stripShape", v), b, "root vertex " + std::to_string(v));
        } else {
            // Three quarters follow the tip to (2, 1, z), a quarter stays at (3, 0, z): in the
            // strip's own space, 1.5 less in x.
            expectPoint(vertex("stripShape", v), {0.25 * 3 + 0.75 * 2 - 1.5, 0.75 * 1, b.z},
                        "blended vertex " + std::to_string(v));
        }
    }
    // Turning the root a quarter turn about Y carries everything: world (x, 0, z) goes to
    // (z, 0, -x).
    mel("setAttr tip.rz 0");
    mel("setAttr root.ry 90");
    for (int v = 0; v < 4; ++v) {
        const Point b = bind[static_cast<size_t>(v)];
        expectPoint(vertex("stripShape", v), {b.z - 1.5, 0, -(b.x + 1.5)},
                    "turned vertex " + std::to_string(v));
    }
}

// Matrices are written in centimetres whatever the scene's unit, distances in the unit: the
// same skinned strip saved in centimetres and in feet (or metres) bends to the same shape.
TEST_F(Rig, SkinSavedInAnotherUnitBendsAsInCentimetres) {
    auto bentStrip = [](const std::string& unit, double centimetres) {
        host::newScene();
        mel("currentUnit -l " + unit);
        makeSkinnedStrip(centimetres);
        mel("setAttr \"skin.wl[0:3].w\" 1 0 1 2 0 0.25 1 0.75 1 0 1 2 0 0.25 1 0.75");
        mel("setAttr tip.rz 90");
        std::vector<Point> points;
        for (int v = 0; v < 4; ++v) {
            const Point p = vertex("stripShape", v);
            points.push_back({p.x * centimetres, p.y * centimetres, p.z * centimetres});
        }
        mel("currentUnit -l centimeter");
        return points;
    };
    const std::vector<Point> inCentimetres = bentStrip("centimeter", 1.0);
    EXPECT_GT(std::fabs(inCentimetres[1].y), 0.5) << "the tip bends the strip";
    for (const auto& [unit, centimetres] :
         {std::pair<const char*, double>{"foot", 30.48}, {"m", 100.0}}) {
        const std::vector<Point> other = bentStrip(unit, centimetres);
        for (size_t v = 0; v < 4; ++v) {
            EXPECT_NEAR(other[v].x, inCentimetres[v].x, 1e-4) << unit << " vertex " << v;
            EXPECT_NEAR(other[v].y, inCentimetres[v].y, 1e-4) << unit << " vertex " << v;
            EXPECT_NEAR(other[v].z, inCentimetres[v].z, 1e-4) << unit << " vertex " << v;
        }
    }
}

// A real character saved in feet: its skinned mesh keeps the size of its original.
TEST_F(Rig, RealCharacterSavedInFeetKeepsItsShape) {
    std::string error;
    ASSERT_TRUE(host::openScene(
        std::string(INKLINE_TESTDATA_DIR) + "/scenes/batch3/Jcat21-doberman_3v.ma", &error))
        << error;
    const auto box = [](const std::string& mesh) {
        auto nodes = host::scene().nodesNamed(mesh);
        auto data = nodes.empty() ? nullptr : host::meshDataOf(nodes.front());
        EXPECT_TRUE(data && data->mesh) << mesh;
        std::pair<Point, Point> bounds{{1e30, 1e30, 1e30}, {-1e30, -1e30, -1e30}};
        for (int v = 0; data && data->mesh && v < data->mesh->vertexCount(); ++v) {
            const auto& p = data->mesh->point(v);
            bounds.first = {std::min(bounds.first.x, p.x), std::min(bounds.first.y, p.y),
                            std::min(bounds.first.z, p.z)};
            bounds.second = {std::max(bounds.second.x, p.x), std::max(bounds.second.y, p.y),
                             std::max(bounds.second.z, p.z)};
        }
        return bounds;
    };
    const auto [low, high] = box("DogRig:polySurfaceShape1Orig");
    const auto [posedLow, posedHigh] = box("DogRig:polySurfaceShape1");
    const double size = std::max({high.x - low.x, high.y - low.y, high.z - low.z});
    ASSERT_GT(size, 0.0);
    // The animation carries the dog along and poses its legs and head: it stays its size.
    const double posedSize = std::max(
        {posedHigh.x - posedLow.x, posedHigh.y - posedLow.y, posedHigh.z - posedLow.z});
    EXPECT_LT(posedSize, 1.5 * size);
    EXPECT_GT(posedHigh.y - posedLow.y, 0.25 * size) << "the dog is not squashed";
}

TEST_F(Rig, TweakBeforeTheSkinAndTheEnvelope) {
    makeSkinnedStrip();
    mel("setAttr \"skin.wl[0:3].w\" 1 0 1 1 0 1 1 0 1 1 0 1");
    mel("createNode tweak -n tweaks");
    mel("connectAttr -f polyPlane1.output tweaks.ip[0].ig");
    mel("connectAttr -f tweaks.og[0] skin.ip[0].ig");
    mel("setAttr tweaks.vl[0].vt[2] 0 1 0");
    const Point tweaked = vertex("stripShape", 2);
    EXPECT_NEAR(tweaked.y, 1.0, 1e-6);
    mel("setAttr root.ry 90");
    // The tweak's offset is in the bind pose, so it turns with the root.
    const Point turned = vertex("stripShape", 2);
    EXPECT_NEAR(turned.y, 1.0, 1e-6);
    EXPECT_NEAR(turned.x, tweaked.z - 1.5, 1e-6);
    // No envelope: the input passes.
    mel("setAttr skin.en 0");
    expectPoint(vertex("stripShape", 2), tweaked, "without the skin");
}

// Connects a target transform into a constraint's target[index] as the host's constraint
// commands do.
void connectTarget(const std::string& constraint, const std::string& target, int index) {
    const std::string element = constraint + ".tg[" + std::to_string(index) + "]";
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{{"t", "tt"},
                                                                                   {"rp", "trp"},
                                                                                   {"rpt", "trt"},
                                                                                   {"pm[0]", "tpm"},
                                                                                   {"r", "tr"},
                                                                                   {"ro", "tro"},
                                                                                   {"s", "ts"}})
        mel("connectAttr " + target + "." + from + " " + element + "." + to);
}

// A constraint node under the object it drives, fed the object's own pivot and parent.
void makeConstraint(const std::string& type, const std::string& name, const std::string& object) {
    mel("createNode " + type + " -n " + name + " -p " + object);
    mel("connectAttr " + object + ".pim[0] " + name + ".cpim");
    mel("connectAttr " + object + ".rp " + name + ".crp");
    mel("connectAttr " + object + ".rpt " + name + ".crt");
    mel("connectAttr " + object + ".ro " + name + ".cro");
}

TEST_F(Rig, ConstraintChain) {
    // A leader; a follower point constrained to it under a moved parent; a rider parent
    // constrained to the follower at an offset; a watcher aiming at the rider.
    mel("createNode transform -n leader");
    mel("createNode transform -n group");
    mel("setAttr group.t 10 0 0");
    mel("createNode transform -n follower -p group");
    makeConstraint("pointConstraint", "followerPoint", "follower");
    connectTarget("followerPoint", "leader", 0);
    mel("connectAttr followerPoint.ct follower.t");

    mel("createNode transform -n rider");
    makeConstraint("parentConstraint", "riderParent", "rider");
    connectTarget("riderParent", "follower", 0);
    mel("setAttr riderParent.tg[0].tot 0 1 0");
    mel("connectAttr riderParent.ct rider.t");
    mel("connectAttr riderParent.cr rider.r");

    mel("createNode transform -n watcher");
    mel("setAttr watcher.t 0 0 -5");
    makeConstraint("aimConstraint", "watcherAim", "watcher");
    connectTarget("watcherAim", "rider", 0);
    mel("connectAttr watcher.t watcherAim.ct");
    mel("connectAttr watcherAim.cr watcher.r");

    mel("setAttr leader.t 1 2 3");
    expectPoint(worldPosition("follower"), {1, 2, 3}, "follower on the leader");
    EXPECT_NEAR(melDouble("getAttr follower.tx"), -9.0, 1e-9);  // in its parent's space
    expectPoint(worldPosition("rider"), {1, 3, 3}, "rider above the follower");

    // The follower does not turn with the leader (a point constraint), so neither does the rider.
    mel("setAttr leader.ry 90");
    expectPoint(worldPosition("rider"), {1, 3, 3}, "rider after the leader turns");
    // Turning the follower's parent turns the rider's offset with it.
    mel("setAttr group.rz 90");
    mel("setAttr leader.t 0 0 0");
    expectPoint(worldPosition("follower"), {0, 0, 0}, "follower back at the origin");
    expectPoint(worldPosition("rider"), {-1, 0, 0}, "rider's offset turned");
    expectPoint(worldAxis("rider", 1), {-1, 0, 0}, "rider's up axis turned");
    // The watcher's x axis points from (0, 0, -5) at the rider.
    const double length = std::sqrt(1.0 + 25.0);
    expectPoint(worldAxis("watcher", 0), {-1 / length, 0, 5 / length}, "watcher aims at the rider");

    // Two weighted targets: the point between them.
    mel("createNode transform -n other");
    mel("setAttr other.t 4 0 0");
    connectTarget("followerPoint", "other", 1);
    mel("setAttr followerPoint.tg[1].tw 3");
    expectPoint(worldPosition("follower"), {3, 0, 0}, "follower at the weighted mean");
    // Weightless targets leave the rest position.
    mel("setAttr followerPoint.tg[0].tw 0");
    mel("setAttr followerPoint.tg[1].tw 0");
    mel("setAttr followerPoint.rst 1 1 1");
    EXPECT_NEAR(melDouble("getAttr follower.tx"), 1.0, 1e-9);
}

TEST_F(Rig, OrientAndScaleConstraints) {
    mel("createNode transform -n leader");
    mel("setAttr leader.r 0 90 0");
    mel("setAttr leader.s 2 3 4");
    mel("createNode transform -n group");
    mel("setAttr group.ry -45");
    mel("createNode transform -n follower -p group");
    makeConstraint("orientConstraint", "followerOrient", "follower");
    connectTarget("followerOrient", "leader", 0);
    mel("connectAttr followerOrient.cr follower.r");
    makeConstraint("scaleConstraint", "followerScale", "follower");
    connectTarget("followerScale", "leader", 0);
    mel("connectAttr followerScale.cs follower.s");
    // The world turn is the leader's, so the local turn makes up for the parent's.
    EXPECT_NEAR(melDouble("getAttr follower.ry"), 135.0, 1e-6);
    EXPECT_NEAR(melDouble("getAttr follower.sz"), 4.0, 1e-9);
    // An offset turns on top of the leader.
    mel("setAttr followerOrient.o 0 0 30");
    const Point up = worldAxis("follower", 0);
    EXPECT_NEAR(up.y, 0.5 * 2.0, 1e-6);  // sin 30 of the x axis, scaled by the scale constraint
}

TEST_F(Rig, SwimCycleOfARealScene) {
    // The shark's five joints swim by their curves and the skin follows: frames differ, the
    // cycle's ends (frames 0 and 48 hold the same keys) match, and frame 0 is the bind pose
    // but for the root joint's height (keyed at 3.5, bound at 3.46323...), which lifts all.
    std::string error;
    ASSERT_TRUE(host::openScene(
        std::string(INKLINE_TESTDATA_DIR) + "/scenes/more/Wolf1938-Shark@Swim.ma", &error))
        << error;
    auto pointsAt = [](double frame) {
        mel("setAttr time1.outTime " + std::to_string(frame));
        std::vector<Point> points;
        for (int v = 0; v < 377; v += 29) points.push_back(vertex("SharkShape", v));
        return points;
    };
    auto largestMove = [](const std::vector<Point>& a, const std::vector<Point>& b) {
        double largest = 0.0;
        for (size_t i = 0; i < a.size(); ++i)
            largest = std::max({largest, std::fabs(a[i].x - b[i].x), std::fabs(a[i].y - b[i].y),
                                std::fabs(a[i].z - b[i].z)});
        return largest;
    };
    std::vector<Point> original;
    for (int v = 0; v < 377; v += 29) original.push_back(vertex("SharkShapeOrig", v));
    const auto start = pointsAt(0), quarter = pointsAt(6), half = pointsAt(18), end = pointsAt(48);
    for (auto& point : original) point.y += 3.5 - 3.4632337294210251;
    EXPECT_LT(largestMove(start, original), 1e-6);
    EXPECT_LT(largestMove(start, end), 1e-6);
    EXPECT_GT(largestMove(start, quarter), 0.2);
    EXPECT_GT(largestMove(quarter, half), 0.2);

    // And a render of frames through the host differs from frame to frame.
    host::RenderSettings settings;
    settings.width = 80;
    settings.height = 60;
    settings.hasFrameRange = true;
    settings.start = 0;
    settings.end = 12;
    settings.by = 6;
    std::vector<std::vector<float>> frames;
    settings.frameDone = [&](double, const MRenderData& data, std::string*) {
        const host::Image image = host::frameImage(data);
        frames.emplace_back(image.channels.begin(), image.channels.end());
        return true;
    };
    const host::RenderOutcome outcome = host::render(settings);
    ASSERT_EQ(outcome.status, host::RenderOutcome::Status::Completed) << outcome.error;
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_NE(frames[0], frames[1]);
    EXPECT_NE(frames[1], frames[2]);
}

TEST_F(Rig, RealSceneInItsBindPose) {
    // Six skinned parts of a character saved in its bind pose (with three bind poses, one of
    // them for two joints): each skinned mesh is where its original is.
    std::string error;
    ASSERT_TRUE(host::openScene(
        std::string(INKLINE_TESTDATA_DIR) + "/scenes/more/redsett-LegoMan.ma", &error))
        << error;
    for (const char* part : {"pCubeShape1", "pCubeShape2", "pCubeShape3", "pCylinderShape1",
                             "pCubeShape4", "pSphereShape1"}) {
        const std::string skinned = part;
        auto nodes = host::scene().nodesNamed(skinned + "Orig");
        ASSERT_FALSE(nodes.empty()) << part;
        auto original = host::meshDataOf(nodes.front());
        ASSERT_TRUE(original && original->mesh) << part;
        for (int v = 0; v < original->mesh->vertexCount(); ++v) {
            const auto& p = original->mesh->point(v);
            expectPoint(vertex(skinned, v), {p.x, p.y, p.z},
                        skinned + " vertex " + std::to_string(v));
        }
    }
}

}  // namespace
