// Network reachability: whether the device has a network, and through what (polled, never pushed).
#pragma once

#include <cstdint>

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

const char* NetworkReachabilityName(NetworkReachability reachability);

/// A connection dropped on purpose, whatever the interfaces say: the setting "network.dropConnection"
/// (true drops it for the run) or a test's `SetDropped`. Every reachability answers "not reachable" while
/// it holds, so the advertising and remote-configuration stand-ins see no connection either.
namespace ConnectionDrop {
void SetDropped(bool dropped);
bool IsDropped();
}  // namespace ConnectionDrop

class ReachabilityService {
public:
    virtual ~ReachabilityService() = default;
    /// Cheap enough to poll every frame.
    virtual NetworkReachability Current() = 0;
};

/// Answers what it is told: headless runs (local network) and tests.
class SettableReachability : public ReachabilityService {
public:
    NetworkReachability value = NetworkReachability::ReachableViaLocalAreaNetwork;
    NetworkReachability Current() override {
        return ConnectionDrop::IsDropped() ? NetworkReachability::NotReachable : value;
    }
};

/// The desktop: reachable through the local network while any interface other than loopback is up and has
/// an address; looked at again at most once per second of real time.
class DesktopReachability : public ReachabilityService {
public:
    NetworkReachability Current() override;

private:
    NetworkReachability last_ = NetworkReachability::NotReachable;
    double checkedAt_ = -1;
};
