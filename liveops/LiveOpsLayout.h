// Timings, sizes and texts of the rating prompt, the update popup and the no-connection screen.
#pragma once

#include <string>

/// Defaults match assets/liveops/panels.json. Sizes in canvas units of the 1080x1920 reference.
struct LiveOpsLayoutDef {
    // The rating prompt.
    /// Seconds of each slide and fade (real time).
    float effectTime = 0.2f;
    /// Height of the sliding card; it hides at y = -panelHeight.
    float panelHeight = 852;
    std::string rateTitle = "Enjoying Recess Rounds?";
    std::string rateSubtitle = "Tap a star to rate the game";
    float starSize = 150;
    float starFontSize = 132;
    float starGap = 22;
    std::string submitIdle = "CHOOSE YOUR STARS";
    std::string submitDone = "THANK YOU!";
    std::string feedbackTitle = "How can we do better?";
    std::string feedbackText = "Thank you for rating!";
    std::string closeHint = "Tap outside to close";
    // The second rating panel.
    std::string panelRatingTitle = "Rate Recess Rounds";
    std::string panelRatingRate = "RATE";
    std::string panelRatingLater = "Later";
    std::string panelRatingNever = "Never";
    std::string panelRatingNoThanks = "No, thanks";
    std::string panelRatingGiveFeedback = "GIVE FEEDBACK";
    // The update popup.
    std::string updateTitle = "Update required";
    std::string updateText = "A new version of the game is out.";
    std::string updateButton = "UPDATE";
    // The no-connection screen.
    std::string noInternetTitle = "No connection";
    std::string noInternetText = "The game needs the internet.";
    std::string noInternetButton = "Wi-Fi SETTINGS";

    /// The asset; a missing or broken file, or a bad value, is logged and the default kept.
    static LiveOpsLayoutDef Load(const std::string& relative = "liveops/panels.json");
};
