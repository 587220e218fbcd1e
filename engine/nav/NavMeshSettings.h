// What the navigation mesh is baked for: agent size, step and slope limits, voxel size and area costs.
#pragma once

#include "engine/base/Json.h"

#include <array>
#include <string>

/// Area indices of the navigation mesh; an agent's `areaMask` has bit (1 << area) set for each area it may
/// walk. Areas above `PlayerOnly` are free for the game; there are `Count` of them in all.
namespace NavArea {
inline constexpr int Walkable = 0;
/// Marked volumes that no agent may enter (the mesh is cut there, widened by the agent radius).
inline constexpr int NotWalkable = 1;
/// Walkable for agents whose mask includes it (the player), avoided by agents whose mask does not.
inline constexpr int PlayerOnly = 2;
inline constexpr int Count = 16;
/// Bit of one area in an area mask.
constexpr int Bit(int area) {
    return 1 << area;
}
}  // namespace NavArea

struct NavMeshSettings {
    /// Radius of the agent the mesh is baked for, in metres: walls are kept this far away.
    float agentRadius = 0.5f;
    /// Height in metres: places with less head room are not walkable.
    float agentHeight = 2.0f;
    /// Highest step an agent walks up, in metres.
    float maxClimb = 0.4f;
    /// Steepest walkable slope in degrees, 0..89.
    float maxSlope = 45.0f;
    /// Voxel size across, in metres; 0 picks a third of the agent radius.
    float cellSize = 0.0f;
    /// Voxel size up, in metres; 0 picks half the cell size.
    float cellHeight = 0.0f;
    /// Walkable islands smaller than this many square metres are dropped.
    float minRegionArea = 2.0f;
    /// Agents the crowd holds before it grows.
    int maxAgents = 128;
    /// Cost per metre of walking each area (>= 1 keeps path finding exact).
    std::array<float, NavArea::Count> areaCost{};
    std::array<std::string, NavArea::Count> areaName{};

    NavMeshSettings();

    float EffectiveCellSize() const { return cellSize > 0 ? cellSize : agentRadius / 3.0f; }
    float EffectiveCellHeight() const { return cellHeight > 0 ? cellHeight : EffectiveCellSize() * 0.5f; }

    /// The defaults overridden by the members present in `json`; a bad value keeps its default and logs a
    /// warning naming it.
    static NavMeshSettings FromJson(const Json& json);
    /// assets/nav/settings.json; the defaults (with a warning) when it is missing or broken.
    static NavMeshSettings Load();
};
