// The remote variables: each member's name is its key on the server and in the save store.
#pragma once

#include <optional>
#include <string_view>

enum class EnumRemoteVariable {
    open_ad_on_off = 0,
    inter_ad_on_off_user_organic = 1,
    inter_ad_on_off_user_paid = 2,
    mrec_ad_on_off = 3,
    banner_ad_on_off = 4,
    native_ad_on_off = 5,
    offline_play_on_off = 6,
    inter_ad_capping_time_user_organic = 7,
    inter_ad_capping_time_user_paid = 8,
    open_ad_capping_time = 9,
    time_pause_to_show_AOA = 10,
    time_refresh_banner = 11,
    OPEN_AD_UNIT_ID = 12,
    NATIVE_AD_UNIT_ID = 13,
    MAX_MREC_AD_UNIT_ID = 14,
    time_auto_close_collap_banner = 15,
    INTER_IMAGE_AD_UNIT_ID = 16,
    BANNER_AD_UNIT_ID_COLLAPSIBLE = 17,
    collapsible_ad_on_off = 18,
    inter_image_ad_on_off = 19,
    time_refresh_native_ads = 20,
    open_ad_ingame_on_off = 21,
    MEDIA_SOURCE_NON_ORGANIC = 22,
    BANNER_NATIVE_AD_UNIT_ID = 23,
    banner_native_time_capping_json = 24,
    banner_native_on_off = 25,
    banner_native_refresh_time = 26,
    banner_native_size_json = 27,
    banner_native_time_capping = 28,
    time_auto_close_normal_banner = 29,
    level_show_rate = 30,
    IsPassLevelWhenLose = 31,
    list_level_index = 32,
    IsUseNewBoss = 33,
    mrec_banner_on_off_user_organic = 34,
    mrec_banner_on_off_user_paid = 35,
    time_refresh_mrec_banner = 36,
    time_auto_close_mrec_banner = 37,
    force_update_game_info = 38,
    rating_filter_on_off = 39,
};

inline constexpr int kRemoteVariableCount = 40;

/// The member's name, exactly as spelled above ("time_pause_to_show_AOA"); "" outside 0..39.
std::string_view ToString(EnumRemoteVariable variable);
/// The member with that exact (case-sensitive) name.
std::optional<EnumRemoteVariable> RemoteVariableFromName(std::string_view name);
