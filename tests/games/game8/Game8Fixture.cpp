// The shape-row test fixture.
#include "tests/games/game8/Game8Fixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "games/game8/Game8Scene.h"
#include "games/game8/PanelInGame.h"

#include <gtest/gtest.h>

using namespace Game8;

Game8Fixture::Game8Fixture(MiniGameOptions options)
    : MiniGameFixture(Game8::kBuildIndex, Game8::Register, options) {}

void Game8Fixture::StartPlay() {
    // The board is tested for null first because the condition is polled while the level is
    // starting.
    MiniGameFixture::StartPlay([&] { return board() && board()->IsCanJump; }, "the first row to take a press");
}

void Game8Fixture::WaitForRow() {
    game.RunUntil([&] { return board()->IsCanJump; }, 5, "the row to take a press");
}

bool Game8Fixture::PressShape(TypeShape shape) {
    return Press(kShapeButtons[static_cast<int>(shape)]);
}

TypeShape Game8Fixture::SafeShape() const {
    // Needs a row still ahead: once the last row is crossed, _nextLine equals the line count and
    // this index is out of range.
    return board()->_lines[static_cast<size_t>(board()->_nextLine)]->_typeTrueShape;
}

TypeShape Game8Fixture::WrongShape() const {
    // Steps to the following shape and wraps round: with three shapes, a safe 2 gives (2 + 1) % 3
    // = 0, so the result never equals the safe one.
    return static_cast<TypeShape>((static_cast<int>(SafeShape()) + 1) % kShapeCount);
}

void Game8Fixture::StepSafely() {
    WaitForRow();
    // Remembered before the press, because the landing is recognised by _nextLine moving one past
    // it.
    const int row = board()->_nextLine;
    ASSERT_TRUE(PressShape(SafeShape()));
    game.RunUntil([&] { return board()->_nextLine == row + 1; }, 5, "the landing on the safe tile");
}

void Game8Fixture::StepWrongly() {
    WaitForRow();
    ASSERT_TRUE(PressShape(WrongShape()));
    game.RunUntil([&] { return control()->lossReported(); }, 5, "the fall through the wrong tile");
}

std::string Game8Fixture::clock() const {
    const PanelInGame* panel = control()->MyPanelInGame;
    return panel && panel->_tmpTimeCounter ? panel->_tmpTimeCounter->text : "";
}
