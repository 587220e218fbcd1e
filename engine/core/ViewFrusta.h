// What the cameras of the drawn frame can see, for work that only matters on screen (animation sampling).
#pragma once

#include "engine/base/Math.h"
#include "engine/core/Engine.h"

#include <memory>
#include <vector>

/// The six planes (left, right, bottom, top, near, far) of a world-to-clip matrix, facing inward and of
/// unit normal: a point is inside when dot(xyz, p) + w >= 0 for all six.
void FrustumPlanes(const Matrix4x4& viewProj, Vector4 planes[6]);

/// The frusta of every active camera of the last drawn frame. Only drawn runs have one (the renderer fills
/// it as each frame starts drawing); headless runs have none, and whoever asks treats everything as seen.
/// Listeners hear each refresh before anything is drawn, so work skipped for what was unseen can be done
/// in time for the first frame that shows it.
class ViewFrusta : public EngineModule {
public:
    /// The current engine's frusta, or null when nothing draws.
    static ViewFrusta* Find();
    /// The current engine's frusta, added on first use (the renderer); null when no engine runs.
    static ViewFrusta* Get();

    ViewFrusta();
    void Run(EnginePhase) override {}
    /// With the renderer's order it lands after the renderer, which adds it while the draw phase runs:
    /// modules are run by index, and one put in front would run the renderer twice.
    int order() const override { return 1000; }

    /// Hears each refresh; held weakly, so either side may go first when an engine shuts down.
    class Listener {
    public:
        virtual ~Listener() = default;
        /// Returns true when it moved something drawn.
        virtual bool OnFrustaRefreshed(const ViewFrusta& frusta) = 0;
    };
    void Listen(std::weak_ptr<Listener> listener);

    /// Starts a frame's frusta: none yet.
    void Begin();
    /// One camera's view and projection (world to clip space).
    void Add(const Matrix4x4& viewProj);
    /// Ends the frame's frusta and tells the listeners; true when one of them moved something drawn.
    bool End();

    /// Frusta of the last refresh; 0 before the first and in a frame without cameras.
    size_t count() const { return planes_.size() / 6; }
    /// True when some frustum holds part of the sphere, and when there is no frustum at all (nothing is
    /// known to be unseen).
    bool SeesSphere(const Vector3& centre, float radius) const;

private:
    std::vector<Vector4> planes_;  // six a frustum, inward-facing, xyz unit length
    std::vector<std::weak_ptr<Listener>> listeners_;
};
