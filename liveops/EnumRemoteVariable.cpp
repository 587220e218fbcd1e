// Names of the remote variables, in member order.
#include "liveops/EnumRemoteVariable.h"

#include <array>

namespace {

// Maps remote variables to their key names and back through one table indexed by the enum's
// number. The order must match the enum: a swapped pair would read and save one variable under the
// other's key. Too many names fail to compile, but a missing one leaves an empty name at the end.
constexpr std::array<std::string_view, kRemoteVariableCount> kNames = {
    "open_ad_on_off",
    "inter_ad_on_off_user_organic",
    "inter_ad_on_off_user_paid",
    "mrec_ad_on_off",
    "banner_ad_on_off",
    "native_ad_on_off",
    "offline_play_on_off",
    "inter_ad_capping_time_user_organic",
    "inter_ad_capping_time_user_paid",
    "open_ad_capping_time",
    "time_pause_to_show_AOA",
    "time_refresh_banner",
    "OPEN_AD_UNIT_ID",
    "NATIVE_AD_UNIT_ID",
    "MAX_MREC_AD_UNIT_ID",
    "time_auto_close_collap_banner",
    "INTER_IMAGE_AD_UNIT_ID",
    "BANNER_AD_UNIT_ID_COLLAPSIBLE",
    "collapsible_ad_on_off",
    "inter_image_ad_on_off",
    "time_refresh_native_ads",
    "open_ad_ingame_on_off",
    "MEDIA_SOURCE_NON_ORGANIC",
    "BANNER_NATIVE_AD_UNIT_ID",
    "banner_native_time_capping_json",
    "banner_native_on_off",
    "banner_native_refresh_time",
    "banner_native_size_json",
    "banner_native_time_capping",
    "time_auto_close_normal_banner",
    "level_show_rate",
    "IsPassLevelWhenLose",
    "list_level_index",
    "IsUseNewBoss",
    "mrec_banner_on_off_user_organic",
    "mrec_banner_on_off_user_paid",
    "time_refresh_mrec_banner",
    "time_auto_close_mrec_banner",
    "force_update_game_info",
    "rating_filter_on_off",
};

}  // namespace

// Value 22 gives "MEDIA_SOURCE_NON_ORGANIC"; a number cast to the enum from outside the range,
// such as 40, gives an empty view instead of reading past the table.
std::string_view ToString(EnumRemoteVariable variable) {
    const int i = static_cast<int>(variable);
    return i >= 0 && i < kRemoteVariableCount ? kNames[static_cast<size_t>(i)] : std::string_view();
}

// Scans the table in order and returns the index of the match as the member; an unknown name gives
// nullopt.
std::optional<EnumRemoteVariable> RemoteVariableFromName(std::string_view name) {
    for (int i = 0; i < kRemoteVariableCount; ++i)
        if (kNames[static_cast<size_t>(i)] == name) return static_cast<EnumRemoteVariable>(i);
    return std::nullopt;
}
