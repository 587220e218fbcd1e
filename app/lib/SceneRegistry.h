// Every scene of the game under its build index: 0 loading, 1 result, then the mini-games.
#pragma once

class Engine;

void RegisterGameScenes(Engine& engine);
