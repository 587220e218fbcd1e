// The win and lose panels of the result scene, with their own simple handlers.
#pragma once

#include "ui/PanelBase.h"

#include <cstdint>

/// Its plain handlers pay without advertisement or analytics; the result screen's buttons go through
/// `ResultScreenControl` instead.
class PanelWin : public PanelBase {
public:
    /// Coins of a plain claim.
    static constexpr int64_t kCoins = 1000;
    /// Coins of a claim through a rewarded advertisement.
    static constexpr int64_t kCoinsX3 = 3000;

    /// +1000 coins, then the stored level loads.
    void Collect_OnClick();
    /// +3000 coins, then the stored level loads.
    void CollectX3_OnClick();

private:
    void Collect(int64_t coins);
    bool used_ = false;
};

class PanelLose : public PanelBase {
public:
    /// The stored level loads again.
    void PlayAgain_OnClick();

private:
    bool used_ = false;
};

/// Adds coins to the record through `GameMaster::COIN` (saved, counters told), saturating at the 64-bit
/// limit instead of wrapping.
void AddCoins(int64_t amount);
