// The crowd scene: 50 figures walking a 60x20 m floor under one sun, with a countdown label.
#include "app/lib/CrowdScene.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr float kFieldWidth = 60;  // x
constexpr float kFieldDepth = 20;  // z
constexpr int kFigures = 50;
// The 50 figures stand in rows of 10, which makes five rows. The 5.0f in the placement code is
// that row count, so changing this or kFigures means changing it as well.
constexpr int kColumns = 10;
constexpr int kWarmupFrames = 60;
constexpr int64_t kDefaultMeasuredFrames = 600;

/// Walks along -z at its speed and turns back at the ends of the field.
class CrowdWalker : public Component {
public:
    // BuildCrowdScene replaces this with a different speed for each figure.
    float speed = 2;
    // Starts at -1 to agree with the 180 degree yaw each figure is built with. Update sets the
    // rotation only on a turn, so the two starting values must be kept in step.
    float direction = -1;
    void Update() override {
        Vector3 p = transform()->position();
        p.z += direction * speed * Time::deltaTime;
        const float end = kFieldDepth * 0.5f;
        if (p.z < -end || p.z > end) {
            // Pulling the figure back to exactly ±10 before reversing puts it within bounds on the
            // next step. Left outside, it could still be past the end after a shorter step and
            // would reverse again.
            p.z = std::clamp(p.z, -end, end);
            direction = -direction;
            transform()->SetRotation(Quat::Euler(0, direction < 0 ? 180.0f : 0.0f, 0));
        }
        transform()->SetPosition(p);
    }
};

/// The seconds left of a 60 s countdown.
class CountdownLabel : public Component {
public:
    // Must be set before the first Update, which uses it without a null check.
    Text* text = nullptr;
    void Update() override {
        const double left = std::max(0.0, 60.0 - Time::time);
        std::snprintf(buffer_, sizeof buffer_, "%.1f", left);
        // Assigned only when the displayed tenth changes, so most frames leave the label's string
        // untouched.
        if (text->text != buffer_) text->text = buffer_;
    }

private:
    char buffer_[16] = {};
};

// Sorts its own copy, so the caller's samples keep their frame order. With an even count it takes
// the upper of the two middle values: 600 samples give v[300]. No samples give 0.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Nearest-rank pick without interpolation, with p as a fraction from 0 to 1. For 600 samples and p
// = 0.99, 0.99 * 599 + 0.5 = 593.51, so the result is v[593].
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

}  // namespace

void BuildCrowdScene() {
    GameObject* floor = GameObject::Create("Floor");
    floor->AddComponent<MeshFilter>()->mesh = Mesh::CreatePlane(kFieldWidth, kFieldDepth);
    auto* floorRenderer = floor->AddComponent<MeshRenderer>();
    floorRenderer->SetMaterial(Material::Create(Color{0.82f, 0.80f, 0.74f, 1}));
    floorRenderer->castShadows = false;

    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>();
    // Pitch -55 degrees (55 below the horizon), yaw 35 degrees.
    sun->transform()->SetRotation(Quat::Euler(55, 35, 0));

    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 10, 34});
    cam->transform()->LookAt(Vector3(0, 0, 2));

    // Both meshes are made once and shared by all figures; only the materials are made per figure.
    auto body = Mesh::CreateCapsule(0.3f, 1.4f);
    auto head = Mesh::CreateSphere(0.25f);
    for (int i = 0; i < kFigures; ++i) {
        const int row = i / kColumns, col = i % kColumns;
        GameObject* figure = GameObject::Create("Figure" + std::to_string(i));
        // Each figure stands in the middle of its grid cell: columns run from x = -27 to 27 in
        // steps of 6, rows from z = -8 to 8 in steps of 4.
        figure->transform()->SetPosition(
            {-kFieldWidth * 0.5f + (static_cast<float>(col) + 0.5f) * kFieldWidth / kColumns, 0,
             -kFieldDepth * 0.5f + (static_cast<float>(row) + 0.5f) * kFieldDepth / 5.0f});
        figure->transform()->SetRotation(Quat::Euler(0, 180, 0));
        auto* walker = figure->AddComponent<CrowdWalker>();
        // 37 and 50 share no factor, so the 50 figures get 50 different speeds from 2 to 4.94, the
        // same on every run. Figure 1 gets 2 + 3 * 37 / 50 = 4.22.
        walker->speed = 2.0f + 3.0f * static_cast<float>((i * 37) % 50) / 50.0f;

        GameObject* b = GameObject::Create("Body", figure->transform());
        b->transform()->SetLocalPosition({0, 0.7f, 0});
        b->AddComponent<MeshFilter>()->mesh = body;
        b->AddComponent<MeshRenderer>()->SetMaterial(
            Material::Create(Color::HSVToRGB(static_cast<float>(i) / kFigures, 0.75f, 0.9f)));
        GameObject* h = GameObject::Create("Head", figure->transform());
        // The sphere's radius is 0.25, so its underside is at 1.4, twice the height of the body's
        // centre.
        h->transform()->SetLocalPosition({0, 1.65f, 0});
        h->AddComponent<MeshFilter>()->mesh = head;
        h->AddComponent<MeshRenderer>()->SetMaterial(
            Material::Create(Color::HSVToRGB(static_cast<float>(i) / kFigures + 0.5f, 0.45f, 1.0f)));
    }

    Canvas* canvas = Canvas::Create("Canvas");
    RectTransform* label = RectTransform::Create("Countdown", canvas->transform());
    // Anchors and pivot share one corner, so the negative offset below moves the label inward from
    // it.
    label->anchorMin = label->anchorMax = {1, 1};
    label->pivot = {1, 1};
    label->sizeDelta = {300, 120};
    label->SetAnchoredPosition({-30, -30});
    Text* text = label->gameObject()->AddComponent<Text>();
    text->fontSize = 80;
    text->alignment = TextAnchor::MiddleRight;
    text->color = Color::Black();
    label->gameObject()->AddComponent<CountdownLabel>()->text = text;
}

int RunCrowdScene(Engine& engine, const LaunchOptions& options, std::chrono::steady_clock::time_point processStart) {
    using Clock = std::chrono::steady_clock;
    // The scene must be registered under its number before the load asks for that number.
    engine.RegisterScene(100, "Crowd", [](Scene&) { BuildCrowdScene(); });
    auto op = engine.LoadSceneAsync(100, LoadSceneMode::Single);
    Renderer* renderer = Renderer::Find();
    // Frames until the scene is active, then the first frame that draws it.
    while (!op->isDone)
        engine.Frame(Engine::kLogicStep);
    engine.Frame(Engine::kLogicStep);
    // Counts from process start, so it includes engine set-up and scene loading as well as the
    // frame just run.
    std::printf("first_frame_ms %.1f\n", std::chrono::duration<double, std::milli>(Clock::now() - processStart).count());

    const int64_t measured = options.frames.value_or(kDefaultMeasuredFrames);
    std::vector<double> frameMs, logicUs;
    frameMs.reserve(static_cast<size_t>(measured));
    logicUs.reserve(static_cast<size_t>(measured));
    // Warm-up frames come on top of the measured ones: by default 660 passes, with any screenshot
    // requested at i = 659.
    for (int64_t i = 0; i < kWarmupFrames + measured; ++i) {
        // Events are polled outside the timed span. Closing the window ends the loop early, and
        // the results then cover the frames measured so far.
        if (renderer && !renderer->window().PollEvents()) break;
        if (renderer && options.screenshot && i == kWarmupFrames + measured - 1)
            renderer->RequestScreenshot(*options.screenshot);
        const auto start = Clock::now();
        // One logic frame per measured frame, drawn or not, so every row times the same work.
        engine.Frame(Engine::kLogicStep);
        const double spent = std::chrono::duration<double>(Clock::now() - start).count();
        if (i < kWarmupFrames) continue;
        frameMs.push_back(spent * 1e3);
        // What remains after taking off the draw time: a 4 ms frame with 3 ms of drawing records
        // 1000 us.
        logicUs.push_back((spent - engine.lastDrawSeconds()) * 1e6);
    }
    double mean = 0;
    for (double v : frameMs) mean += v;
    // No samples exist if the window closes during warm-up; the mean is then 0, as are the median
    // and percentile.
    mean = frameMs.empty() ? 0 : mean / static_cast<double>(frameMs.size());
    std::printf("frame_ms mean %.3f median %.3f p99 %.3f\n", mean, Median(frameMs), Percentile(frameMs, 0.99));
    std::printf("logic_us median %.1f\n", Median(logicUs));
    return 0;
}
