// The round bar: the pass number and a slot per level, marked passed, failed, playing or locked.
#pragma once

#include "engine/core/Component.h"

#include <vector>

class GameObject;
class Text;
class UINodeRound;

class UIRoundBar : public Component {
public:
    enum class Status {
        Playing = 0,
        Pass = 1,
        Failure = 2,
        Lock = 3,
    };

    /// Shows "round <pass + 1>".
    Text* tmpRound = nullptr;
    /// The slots, built once (see SlotCount): a list that fits shows every level from the first, the
    /// surplus slots hidden; a longer list shows the page of levels that holds the current one.
    std::vector<UINodeRound*> listNodes;

    /// Slots to build for a list of `levels`: at least `minimum`, and no more than two rows of `perRow`
    /// (or `minimum`, when larger), however long the list.
    static int SlotCount(int levels, int minimum, int perRow);

    /// Marks the slots from the record: before the current level passed or failed, the current level
    /// playing, later levels locked, each with its level number.
    void ShowNodes();

protected:
    void OnEnable() override;
};

/// One level slot of the round bar.
class UINodeRound : public Component {
public:
    GameObject* goPlaying = nullptr;
    GameObject* goPass = nullptr;
    GameObject* goFailure = nullptr;
    GameObject* goLock = nullptr;
    /// Shows the level number (index + 1).
    Text* tmpRound = nullptr;

    /// Writes the number, shows only the marker of `status`, and shows the slot.
    void Setup(int round, UIRoundBar::Status status);
};
