// Enumerations shared by the game flow, the result screen and the mini-games.
#pragma once

enum class TypeStateGame { None = 0, Lobby = 1, Playing = 2, GameOver = 3, GameWin = 4, Pause = 5 };

enum class TypeGameResult { Win = 0, Lose = 1, Reward = 2, Revive = 3 };
