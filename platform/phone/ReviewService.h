// The store's in-app review flow: prepare a request, then launch it; both answers arrive on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

/// A prepared review request; good for one launch.
struct ReviewInfo {
    int64_t id = 0;
};

class ReviewService {
public:
    /// `info`, or `error` (non-empty) when the store refused.
    using RequestDone = std::function<void(std::optional<ReviewInfo> info, std::string error)>;
    /// `error` is empty when the flow ran (the store never says whether a review was written).
    using LaunchDone = std::function<void(std::string error)>;

    virtual ~ReviewService() = default;
    /// Answers in a later frame, never inside the call.
    virtual void RequestReviewFlow(RequestDone done) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) = 0;
};

/// Tests: each answer is scripted and counted; answers come in the next frame.
class ScriptedReview : public ReviewService {
public:
    /// Requests fail while this is set ("Scripted request failure").
    bool requestFails = false;
    /// Launches fail while this is set ("Scripted launch failure").
    bool launchFails = false;
    int requests = 0;
    int launches = 0;

    void RequestReviewFlow(RequestDone done) override;
    void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) override;

private:
    int64_t nextId_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// The desktop: a request is prepared after "review.requestSeconds" of real time (default 0.2); a launch
/// draws a sheet over the game marked as a test review, which closes with its button in a window and by
/// itself after "review.sheetSeconds" (default 2) headless. "review.requestFails" and "review.launchFails"
/// (booleans) make either step fail.
class DesktopReview : public ReviewService {
public:
    void RequestReviewFlow(RequestDone done) override;
    void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) override;

    /// The test sheet is on screen.
    bool sheetShowing() const { return sheetShowing_; }
    /// Closes the sheet as its button does (no-op when none is up).
    void CloseSheet();

private:
    void ShowSheet();

    int64_t nextId_ = 1;
    bool sheetShowing_ = false;
    LaunchDone pending_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
