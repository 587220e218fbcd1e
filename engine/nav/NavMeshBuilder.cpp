// The voxel build of the navigation mesh: rasterise, filter, cut, erode, mark areas, make polygons.
#include "engine/nav/NavMeshBuilder.h"

#include "engine/base/Log.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Recast reserves area 0 for "nothing"; our area n is stored as n + 1.
unsigned char RecastArea(int area) {
    // The shift is undone when polygon flags are made: PlayerOnly is 2, stored as 3, and gets flag
    // 1 << (3 - 1) = 4, the same as NavArea::Bit(2).
    return static_cast<unsigned char>(area + 1);
}

// Cells the heightfield may have before the voxels are made coarser: bounds memory on huge levels.
constexpr double kMaxCells = 4.0e6;
// Span heights are stored in 13 bits.
constexpr int kMaxSpanHeight = (1 << 13) - 1;

// These deleters pair each Recast allocation with its own free function, so every early return in
// BuildNavMeshData releases whatever was built up to that point.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Relabels the walkable voxels inside the prism whose floor lies between hmin and hmax. The height
// range comes from the caller because cuts and area marks pad it differently.
void MarkPrism(rcContext& ctx, const NavPrism& prism, float hmin, float hmax, unsigned char area,
               rcCompactHeightfield& chf) {
    // A footprint with fewer than three corners encloses no ground, so it marks nothing.
    if (prism.cornerCount < 3) return;
    // Sized to match NavPrism::corners; a cornerCount above 12 would overrun both arrays.
    float verts[12 * 3];
    for (int i = 0; i < prism.cornerCount; ++i) {
        verts[i * 3 + 0] = prism.corners[i].x;
        verts[i * 3 + 1] = prism.corners[i].y;
        verts[i * 3 + 2] = prism.corners[i].z;
    }
    rcMarkConvexPolyArea(&ctx, verts, prism.cornerCount, hmin, hmax, area, chf);
}

}  // namespace

NavMeshData::~NavMeshData() {
    // The bytes come from Detour's allocator, so they must go back through dtFree rather than
    // delete.
    if (bytes_) dtFree(bytes_);
}

NavMeshData::NavMeshData(NavMeshData&& other) noexcept : bytes_(other.bytes_), size_(other.size_) {
    // Emptying the source leaves a single owner; otherwise both destructors would free the same
    // bytes.
    other.bytes_ = nullptr;
    other.size_ = 0;
}

NavMeshData& NavMeshData::operator=(NavMeshData&& other) noexcept {
    // Without this check a self-move would free the bytes and then keep a pointer to them.
    if (this != &other) {
        if (bytes_) dtFree(bytes_);
        bytes_ = other.bytes_;
        size_ = other.size_;
        other.bytes_ = nullptr;
        other.size_ = 0;
    }
    return *this;
}

// Leaves the object empty, so its destructor no longer frees the bytes and the caller has to.
unsigned char* NavMeshData::Release() {
    unsigned char* b = bytes_;
    bytes_ = nullptr;
    size_ = 0;
    return b;
}

NavMeshData BuildNavMeshData(const NavBuildInput& input, const NavMeshSettings& settings, int& polygons) {
    // Set before any return, so each failure path reports zero polygons.
    polygons = 0;
    const int nv = static_cast<int>(input.vertices.size() / 3);
    const int nt = static_cast<int>(input.triangles.size() / 3);
    if (nv == 0 || nt == 0) return {};
    // Recast uses the indices to read vertices without checking them, so one bad index must stop
    // the bake here.
    for (int index : input.triangles) {
        if (index < 0 || index >= nv) {
            Debug::LogError("Navigation bake: triangle index {} is outside the {} vertices; no mesh built",
                            index, nv);
            return {};
        }
    }

    float cs = settings.EffectiveCellSize();
    float ch = settings.EffectiveCellHeight();
    float bmin[3], bmax[3];
    rcCalcBounds(input.vertices.data(), nv, bmin, bmax);
    // Non-finite bounds would make the grid size below a meaningless float-to-int conversion.
    if (!std::isfinite(bmin[0]) || !std::isfinite(bmax[0]) || !std::isfinite(bmin[1]) ||
        !std::isfinite(bmax[1]) || !std::isfinite(bmin[2]) || !std::isfinite(bmax[2])) {
        Debug::LogError("Navigation bake: the static geometry has non-finite coordinates; no mesh built");
        return {};
    }
    // A surface lies on the top of the voxel it falls in; starting the grid just under the lowest surface
    // puts that surface (and any at whole cell heights above it) exactly at its own height.
    bmin[1] -= ch * 0.999f;
    bmax[1] += settings.agentHeight + ch;

    const double cells = static_cast<double>((bmax[0] - bmin[0]) / cs) * ((bmax[2] - bmin[2]) / cs);
    // Scaling by the square root brings the cell count back to the limit. A 400 x 400 m level at
    // 1/6 m has 2400 x 2400 = 5.76 million cells; sqrt(1.44) = 1.2, so cells become 0.2 m and the
    // grid 2000 x 2000.
    if (cells > kMaxCells) {
        const float coarser = cs * static_cast<float>(std::sqrt(cells / kMaxCells));
        Debug::LogWarning(
            "Navigation bake: {:.0f} x {:.0f} m is too large for {:.3f} m voxels; using {:.3f} m",
            bmax[0] - bmin[0], bmax[2] - bmin[2], cs, coarser);
        cs = coarser;
    }
    if ((bmax[1] - bmin[1]) / ch > static_cast<float>(kMaxSpanHeight)) {
        // Dividing by one less than the limit leaves a voxel spare for rounding: 819 m of height
        // gives 819 / 8190 = 0.1 m voxels.
        const float coarser = (bmax[1] - bmin[1]) / static_cast<float>(kMaxSpanHeight - 1);
        Debug::LogWarning(
            "Navigation bake: {:.0f} m of height is too much for {:.3f} m voxels; using {:.3f} m",
            bmax[1] - bmin[1], ch, coarser);
        ch = coarser;
    }

    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = settings.maxSlope;
    // Limits are rounded to the strict side: height and radius up, climb down. With the defaults,
    // 2.0 m of height is 24 voxels, 0.5 m of radius is 3 cells, and 0.4 m of climb is 4.8 voxels,
    // cut to 4.
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(settings.agentHeight / ch)));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.maxClimb / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
    cfg.maxSimplificationError = 1.3f;
    // Converts square metres to a cell count: 2 square metres at 0.5 m cells is 2 / 0.25 = 8
    // cells.
    cfg.minRegionArea = static_cast<int>(settings.minRegionArea / (cs * cs));
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cs * 6.0f;
    cfg.detailSampleMaxError = ch;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Geometry narrower than about half a cell in x or z rounds to a grid without cells, which
    // counts as nothing walkable, not as an error.
    if (cfg.width <= 0 || cfg.height <= 0) return {};

    rcContext ctx(false);
    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        Debug::LogError("Navigation bake: out of memory for a {} x {} heightfield", cfg.width, cfg.height);
        return {};
    }
    std::vector<unsigned char> triAreas(static_cast<size_t>(nt), 0);
    // Triangles that are too steep keep area 0. They are still rasterised, so they act as
    // obstacles although nobody can stand on them.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, input.vertices.data(), nv, input.triangles.data(),
                            nt, triAreas.data());
    for (unsigned char& a : triAreas)
        if (a == RC_WALKABLE_AREA) a = RecastArea(NavArea::Walkable);
    if (!rcRasterizeTriangles(&ctx, input.vertices.data(), nv, input.triangles.data(), triAreas.data(), nt,
                              *solid, cfg.walkableClimb)) {
        Debug::LogError("Navigation bake: rasterising {} triangles failed", nt);
        return {};
    }
    // This filter can make spans walkable again, so it runs before the two that take away ledges
    // and places without head room.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        Debug::LogError("Navigation bake: building the compact heightfield failed");
        return {};
    }
    // The compact field replaces the solid one from here on; freeing it now lowers peak memory for
    // the later steps.
    solid.reset();

    // Cuts go in before erosion so that agents keep their radius away from them as from walls. A cut
    // reaches down one agent height: an agent standing that far below the shape would still hit it.
    for (const NavPrism& p : input.prisms)
        if (p.area == NavArea::NotWalkable)
            MarkPrism(ctx, p, p.minY - settings.agentHeight, p.maxY, RC_NULL_AREA, *chf);
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
        Debug::LogError("Navigation bake: eroding the walkable area failed");
        return {};
    }
    // Area marks follow erosion and keep their own footprint instead of being widened. Marking
    // skips voxels that are already unwalkable, so a cut wins over an area volume whatever their
    // order in the list. One voxel of padding up and down catches a surface flush with the prism's
    // top or bottom.
    for (const NavPrism& p : input.prisms)
        if (p.area != NavArea::NotWalkable && p.area >= 0 && p.area < NavArea::Count)
            MarkPrism(ctx, p, p.minY - ch, p.maxY + ch, RecastArea(p.area), *chf);

    // Regions are grown from the distance field, so it has to be built first. The border size is 0
    // because the whole level is a single tile.
    if (!rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        Debug::LogError("Navigation bake: building regions failed");
        return {};
    }
    std::unique_ptr<rcContourSet, ContourFree> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        Debug::LogError("Navigation bake: building contours failed");
        return {};
    }
    // No contours means nothing was walkable. That is a valid empty result, so it is not logged as
    // an error here.
    if (cset->nconts == 0) return {};
    std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        Debug::LogError("Navigation bake: building polygons failed");
        return {};
    }
    std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        Debug::LogError("Navigation bake: building the detail mesh failed");
        return {};
    }
    if (pmesh->npolys == 0) return {};
    // Polygons refer to vertices by 16-bit index, and 0xffff is reserved to mean no vertex.
    if (pmesh->nverts >= 0xffff) {
        Debug::LogError("Navigation bake: {} vertices exceed one tile's limit; no mesh built", pmesh->nverts);
        return {};
    }
    // Polygon flags carry the area bit, so an agent's area mask is its filter's include flags.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = static_cast<unsigned short>(1u << (pmesh->areas[i] - 1));

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in metres, unlike the voxel counts of the same names in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.maxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        Debug::LogError("Navigation bake: packing {} polygons failed", pmesh->npolys);
        return {};
    }
    // Reported only after packing succeeds; the returned object then owns the packed bytes.
    polygons = pmesh->npolys;
    return NavMeshData(data, size);
}
