/*
 * Turns loose triangles into a navigation mesh of a single tile and answers questions about paths,
 * reach and straight walks on it. Recast builds it in a fixed order, each stage feeding on the one
 * before: solid voxels, standing room, regions, outlines, polygons and their finer heights. Detour
 * then takes over the result, and the polygons are sorted into islands marked by their flags.
 * Queries first snap the start to a polygon, and those that look for reachable ground filter by
 * that polygon's flag.
 */
#include "engine/navigation/WalkMesh.h"

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <array>
#include <memory>
#include <numeric>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace qv {
namespace {

// Side and height of a voxel in world units. The limits given in cells scale with these, so a
// finer grid also means a smaller person unless those counts are raised to match.
constexpr float kCellSize = 0.2f;
constexpr float kCellHeight = 0.1f;
constexpr float kSteepestSlope = 48;
/// These five are in cells.
constexpr int kPersonHeight = 18;
constexpr int kPersonRadius = 2;
constexpr int kHighestStep = 4;
constexpr int kLongestEdge = 30;
// An area, not a length: 64 cells of 0.2 by 0.2 are 2.56 square units. Isolated patches smaller
// than this are dropped from the mesh.
constexpr int kSmallestIsland = 8 * 8;
constexpr int kRegionsToMerge = 20 * 20;
constexpr float kOutlineError = 1.1f;
constexpr float kHeightSampleSpacing = 1.2f;
constexpr float kHeightError = 0.1f;

constexpr int kSearchNodes = 4096;
/// A polygon has 16 flags; the smallest islands share the last.
constexpr std::size_t kLastIslandFlag = 15;
constexpr Vec3 kFootReach{1.5f, 2.5f, 1.5f};
// Tried from small to large, so a goal close to the mesh is settled by the first box, and only one
// far from it, such as the middle of a thick wall, is sought more widely.
constexpr std::array kGoalReaches{Vec3(1, 2, 1), Vec3(4, 6, 4), Vec3(20, 20, 20)};
/// A path that ends this near its goal has reached it: the mesh stops short of walls.
constexpr float kNearEnough = 1;

// Recast's objects must go back through its own free functions. Holding them this way also frees
// them when a later step throws.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

void require(bool succeeded) {
    if (!succeeded) throw Error("the navigation mesh could not be built: is there static ground inside its area?");
}

Owned<rcCompactHeightfield> findStandingRoom(rcContext& context, std::span<const Vec3> triangles,
                                             const Bounds& bounds) {
    int width = 0;
    int depth = 0;
    rcCalcGridSize(&bounds.min.x, &bounds.max.x, kCellSize, &width, &depth);
    const Owned<rcHeightfield> solids(rcAllocHeightfield(), rcFreeHeightField);
    require(rcCreateHeightfield(&context, *solids, width, depth, &bounds.min.x, &bounds.max.x, kCellSize, kCellHeight));

    const int corners = static_cast<int>(triangles.size());
    // No corner is shared between triangles, so the indices simply count up: 6 corners are 0 to 5
    // and make 2 triangles.
    std::vector<int> indices(corners);
    std::iota(indices.begin(), indices.end(), 0);
    // Triangles start as unwalkable and the marking raises those that are gentle enough. Steep
    // ones are still rasterized, so they stand in the way as solids.
    std::vector<unsigned char> areas(corners / 3, RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, kSteepestSlope, &triangles[0].x, corners, indices.data(), corners / 3,
                            areas.data());
    require(rcRasterizeTriangles(&context, &triangles[0].x, areas.data(), corners / 3, *solids, kHighestStep));
    // Both filters alter the solids in place, so they must run before the compact field is made.
    // The first lets a person step onto low things such as kerbs, the second rules out floors with
    // too little headroom.
    rcFilterLowHangingWalkableObstacles(&context, kHighestStep, *solids);
    rcFilterWalkableLowHeightSpans(&context, kPersonHeight, *solids);

    Owned<rcCompactHeightfield> room(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
    require(rcBuildCompactHeightfield(&context, kPersonHeight, kHighestStep, *solids, *room));
    // Draws the ground back by 2 cells, 0.4 units, from walls and drops, so that a path can treat
    // a person as a point.
    require(rcErodeWalkableArea(&context, kPersonRadius, *room));
    return room;
}

Owned<rcPolyMesh> cutIntoPolygons(rcContext& context, rcCompactHeightfield& room) {
    // The regions are grown from this distance field, so it has to exist first.
    require(rcBuildDistanceField(&context, room));
    require(rcBuildRegions(&context, room, 0, kSmallestIsland, kRegionsToMerge));
    const Owned<rcContourSet> outlines(rcAllocContourSet(), rcFreeContourSet);
    require(rcBuildContours(&context, room, kOutlineError, kLongestEdge, *outlines));
    Owned<rcPolyMesh> polygons(rcAllocPolyMesh(), rcFreePolyMesh);
    require(rcBuildPolyMesh(&context, *outlines, DT_VERTS_PER_POLYGON, *polygons));
    return polygons;
}

// Only borrows the buffers, so both meshes must live until dtCreateNavMeshData has copied them.
// The flags are still 0 at this stage; markIslands fills them in afterwards.
dtNavMeshCreateParams describe(const rcPolyMesh& polygons, const rcPolyMeshDetail& heights) {
    dtNavMeshCreateParams params{};
    params.verts = polygons.verts;
    params.vertCount = polygons.nverts;
    params.polys = polygons.polys;
    params.polyAreas = polygons.areas;
    params.polyFlags = polygons.flags;
    params.polyCount = polygons.npolys;
    params.nvp = polygons.nvp;
    params.detailMeshes = heights.meshes;
    params.detailVerts = heights.verts;
    params.detailVertsCount = heights.nverts;
    params.detailTris = heights.tris;
    params.detailTriCount = heights.ntris;
    // Detour wants these in world units: 18 * 0.1 = 1.8 high, 2 * 0.2 = 0.4 in radius, 4 * 0.1 =
    // 0.4 to climb.
    params.walkableHeight = kPersonHeight * kCellHeight;
    params.walkableRadius = kPersonRadius * kCellSize;
    params.walkableClimb = kHighestStep * kCellHeight;
    params.cs = kCellSize;
    params.ch = kCellHeight;
    params.buildBvTree = true;
    rcVcopy(params.bmin, polygons.bmin);
    rcVcopy(params.bmax, polygons.bmax);
    return params;
}

}  // namespace

WalkMesh::WalkMesh(std::span<const Vec3> triangles, const Bounds& bounds) {
    // Must precede the building, which takes the address of the first corner.
    require(!triangles.empty());
    rcContext context(false);
    const auto room = findStandingRoom(context, triangles, bounds);
    const auto polygons = cutIntoPolygons(context, *room);
    const Owned<rcPolyMeshDetail> heights(rcAllocPolyMeshDetail(), rcFreePolyMeshDetail);
    require(rcBuildPolyMeshDetail(&context, *polygons, *room, kHeightSampleSpacing, kHeightError, *heights));

    dtNavMeshCreateParams params = describe(*polygons, *heights);
    unsigned char* data = nullptr;
    int size = 0;
    require(dtCreateNavMeshData(&params, &data, &size));
    // The flag hands the data over to the mesh, which frees it.
    require(dtStatusSucceed(mesh_.init(data, size, DT_TILE_FREE_DATA)));
    // The query keeps a pointer to the mesh, which is declared before it and so outlives it.
    require(dtStatusSucceed(query_.init(&mesh_, kSearchNodes)));
    markIslands();
}

// Floods along the links between polygons to collect each connected set, then ranks the sets by
// size and gives them a flag bit: 1 for the largest, 2 for the next, then 4. From the sixteenth on
// they share 32768.
void WalkMesh::markIslands() {
    // The non-const getTile is private to dtNavMesh, hence the as_const. The polygons behind the
    // const tile can still be written, which the flags rely on.
    const dtMeshTile& tile = *std::as_const(mesh_).getTile(0);
    std::vector<bool> seen(tile.header->polyCount);
    std::vector<std::vector<int>> islands;
    for (int first = 0; first < tile.header->polyCount; ++first) {
        if (seen[first]) continue;
        seen[first] = true;
        std::vector<int>& island = islands.emplace_back(1, first);
        // The island serves as its own queue and grows during the loop; an index survives the
        // reallocation that would invalidate iterators.
        for (std::size_t i = 0; i < island.size(); ++i) {
            const dtPoly& polygon = tile.polys[island[i]];
            for (unsigned link = polygon.firstLink; link != DT_NULL_LINK; link = tile.links[link].next) {
                const int neighbour = static_cast<int>(mesh_.decodePolyIdPoly(tile.links[link].ref));
                if (!seen[neighbour]) island.push_back(neighbour);
                seen[neighbour] = true;
            }
        }
    }
    std::ranges::stable_sort(islands, std::greater{}, &std::vector<int>::size);
    for (std::size_t rank = 0; rank < islands.size(); ++rank) {
        for (const int polygon : islands[rank]) tile.polys[polygon].flags = 1 << std::min(rank, kLastIslandFlag);
    }
}

dtQueryFilter WalkMesh::islandOf(const Spot& spot) const {
    unsigned short flags = 0;
    mesh_.getPolyFlags(spot.polygon, &flags);
    dtQueryFilter filter;
    // A polygon passes when it shares a bit with these flags, so a search with this filter keeps
    // to the spot's island.
    filter.setIncludeFlags(flags);
    return filter;
}

std::optional<WalkMesh::Spot> WalkMesh::locate(Vec3 position, Vec3 reach, const dtQueryFilter& filter) const {
    Spot spot;
    query_.findNearestPoly(&position.x, &reach.x, &filter, &spot.polygon, &spot.point.x);
    // No valid polygon has the reference 0, which the spot starts with, so 0 means that nothing in
    // the box passed the filter.
    return spot.polygon ? std::optional(spot) : std::nullopt;
}

std::optional<WalkMesh::Spot> WalkMesh::locateFeet(Vec3 position) const {
    return locate(position, kFootReach);
}

std::optional<NavPath> WalkMesh::findPath(Vec3 from, Vec3 to) const {
    const auto start = locateFeet(from);
    if (!start) return std::nullopt;
    const dtQueryFilter island = islandOf(*start);
    std::optional<Spot> goal;
    for (std::size_t i = 0; !goal && i < kGoalReaches.size(); ++i) goal = locate(to, kGoalReaches[i], island);
    if (!goal) return std::nullopt;

    std::array<dtPolyRef, kLongestPath> polygons;
    int polygonCount = 0;
    // Yields a chain of polygons, cut off at kLongestPath. If it stops short of the goal, the step
    // below ends the corners at the point of the last polygon nearest to it.
    query_.findPath(start->polygon, goal->polygon, &start->point.x, &goal->point.x, &island, polygons.data(),
                    &polygonCount, kLongestPath);
    std::array<Vec3, kLongestPath> corners;
    int cornerCount = 0;
    query_.findStraightPath(&start->point.x, &goal->point.x, polygons.data(), polygonCount, &corners[0].x, nullptr,
                            nullptr, &cornerCount, kLongestPath);
    if (cornerCount == 0) return std::nullopt;
    return NavPath{{corners.begin(), corners.begin() + cornerCount},
                   glm::distance(corners[cornerCount - 1], to) < kNearEnough,
                   {polygons.begin(), polygons.begin() + polygonCount}};
}

std::optional<Vec3> WalkMesh::randomPoint(Vec3 reachableFrom) const {
    const auto start = locateFeet(reachableFrom);
    if (!start) return std::nullopt;
    const dtQueryFilter island = islandOf(*start);
    Spot spot;
    // Detour takes a plain function pointer, so this lambda can capture nothing.
    const auto draw = [] { return rng().unit(); };
    query_.findRandomPoint(&island, draw, &spot.polygon, &spot.point.x);
    return spot.polygon ? std::optional(spot.point) : std::nullopt;
}

std::vector<Vec3> WalkMesh::reachableGround(Vec3 from) const {
    std::vector<Vec3> corners;
    const auto start = locateFeet(from);
    if (!start) return corners;
    const unsigned short island = islandOf(*start).getIncludeFlags();
    const dtMeshTile& tile = *mesh_.getTile(0);
    for (const dtPoly& polygon : std::span(tile.polys, tile.header->polyCount)) {
        // Polygons are convex, so a fan around corner 0 covers them: 5 corners give 0 1 2, 0 2 3
        // and 0 3 4. The flags can be compared whole because a polygon carries just one bit.
        for (int last = 2; polygon.flags == island && last < polygon.vertCount; ++last) {
            for (const int corner : {0, last - 1, last}) {
                const float* point = &tile.verts[3 * polygon.verts[corner]];
                corners.emplace_back(point[0], point[1], point[2]);
            }
        }
    }
    return corners;
}

std::optional<Vec3> WalkMesh::walkStraight(Vec3 from, Vec3 to) const {
    const auto start = locateFeet(from);
    if (!start) return std::nullopt;
    // Lets every island through, as a ray passes only between linked polygons and cannot leave its
    // own.
    const dtQueryFilter anywhere;
    std::array<dtPolyRef, kLongestPath> crossed;
    int count = 0;
    float share = 0;
    Vec3 edgeNormal;
    query_.raycast(start->polygon, &start->point.x, &to.x, &anywhere, &share, &edgeNormal.x, crossed.data(), &count,
                   kLongestPath);
    const Vec3 end = blend(start->point, to, share);
    Vec3 onGround = start->point;
    // The ray ignores height, so the end is set onto the last polygon it crossed to find the
    // ground there.
    if (count > 0) query_.closestPointOnPoly(crossed[count - 1], &end.x, &onGround.x, nullptr);
    return onGround;
}

}  // namespace qv
