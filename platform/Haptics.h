// The vibration service: a haptic pattern by type. The desktop logs it and rumbles a game pad if one is
// attached; headless runs and tests record what was asked.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

/// Haptic patterns, numbered as the vibration library numbers them.
enum class HapticTypes {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

const char* HapticTypeName(HapticTypes type);

class HapticsService {
public:
    virtual ~HapticsService() = default;
    virtual void Play(HapticTypes type) = 0;
};

/// Keeps the requests, oldest first (the headless and test implementation). Its room is made once: past
/// kMaxRecords the oldest half is dropped, so recording never allocates.
class RecordingHaptics : public HapticsService {
public:
    static constexpr size_t kMaxRecords = 4096;
    RecordingHaptics() { played.reserve(kMaxRecords); }
    void Play(HapticTypes type) override {
        if (played.size() >= kMaxRecords)
            played.erase(played.begin(), played.begin() + static_cast<std::ptrdiff_t>(kMaxRecords / 2));
        played.push_back(type);
    }
    std::vector<HapticTypes> played;
};

class Haptics {
public:
    /// The installed service; made on first use (recording when headless, the desktop one otherwise).
    static HapticsService& Current();
    static void Install(std::unique_ptr<HapticsService> service);
    /// The recording service in force, or null when another kind is installed.
    static RecordingHaptics* Recording();
};
