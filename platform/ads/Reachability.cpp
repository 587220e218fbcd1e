// Reachability on the desktop from the machine's network interfaces.
#include "platform/ads/Reachability.h"

#include "engine/base/ProcessState.h"
#include "engine/core/Time.h"
#include "platform/Settings.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#endif

// Answers whether the machine has a network, from the browser's online state or from a scan of the
// network interfaces. A deliberate drop, by test flag or setting, is asked first and overrides
// both. The interface scan keeps its last answer for a second, so frequent polling stays cheap.
const char* NetworkReachabilityName(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}

namespace {
bool& DroppedByTest() {
    static bool dropped = false;
    return dropped;
}
// The comma expression yields a bool, so the reset is registered during static initialization.
const bool registered = (ProcessState::Register([] { DroppedByTest() = false; }), true);
}  // namespace

namespace ConnectionDrop {
void SetDropped(bool dropped) {
    DroppedByTest() = dropped;
}
bool IsDropped() {
    // Either source is enough: `SetDropped(false)` does not lift a drop made by the setting.
    return DroppedByTest() || Settings::Current().GetBool("network", "dropConnection", false);
}
}  // namespace ConnectionDrop

#ifdef __EMSCRIPTEN__
// In a browser: its own online state, as cheap to read as a variable.
NetworkReachability DesktopReachability::Current() {
    if (ConnectionDrop::IsDropped()) return NetworkReachability::NotReachable;
    last_ = EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                              : NetworkReachability::NotReachable;
    return last_;
}
#else
NetworkReachability DesktopReachability::Current() {
    // Returns before the cached answer is touched, so a drop never gets stored in it.
    if (ConnectionDrop::IsDropped()) return NetworkReachability::NotReachable;
    const double now = Time::realtimeSinceStartup;
    // After a look at 10.0, a call at 10.9 reuses the answer and one at 11.0 looks again. A
    // negative `checkedAt_` means no look yet, and a clock that went backwards also forces one.
    if (checkedAt_ >= 0 && now - checkedAt_ < 1.0 && now >= checkedAt_) return last_;
    checkedAt_ = now;
    // Set before the query, so a failed one counts as not reachable for the next second.
    last_ = NetworkReachability::NotReachable;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return last_;
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        // `getifaddrs` may list entries without an address, so the pointer is tested before its
        // family is read.
        if (!it->ifa_addr || (it->ifa_flags & IFF_LOOPBACK) || !(it->ifa_flags & IFF_UP) ||
            !(it->ifa_flags & IFF_RUNNING))
            continue;
        const int family = it->ifa_addr->sa_family;
        if (family == AF_INET || family == AF_INET6) {
            last_ = NetworkReachability::ReachableViaLocalAreaNetwork;
            break;
        }
    }
    freeifaddrs(list);
    return last_;
}
#endif
