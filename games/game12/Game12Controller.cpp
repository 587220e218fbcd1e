// The countdown, the van reached, and the short end sequences before the result screen.
#include "games/game12/Game12Controller.h"

#include "core/GameMaster.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "gameplay/effects/RagdollControl.h"
#include "engine/storage/PlayerPrefs.h"
#include "games/common/Feedback.h"
#include "games/game12/CameraFollow.h"
#include "games/game12/EnemyStateMachine.h"
#include "games/game12/FinishPoint.h"
#include "games/game12/Members.h"
#include "games/game12/PanelInGame.h"
#include "games/game12/PlayerController.h"

namespace Game12 {

Game12::PanelInGame* Game12Controller::MyPanelInGame() const {
    return dynamic_cast<Game12::PanelInGame*>(PanelInGame);
}

void Game12Controller::OnInit() {
    Feedback::Music(CategorySound::Mx_Game4);
}

void Game12Controller::Start() {
    MiniGameControl::Start();
    // Members' colliders turn solid, into triggers and off and on again in play. Every change made once
    // now leaves the physics memory it takes behind, so recruiting, following and fighting allocate nothing.
    std::vector<Collider*> bodies;
    for (MemberBody* m : FindObjectsOfType<MemberBody>())
        if (auto* c = m->GetComponent<Collider>()) bodies.push_back(c);
    for (Collider* c : bodies) {
        c->SetTrigger(!c->isTrigger());
        c->SetEnabled(false);
    }
    Physics::SyncTransforms();
    // A fall switches a figure's ragdoll on: once now for every figure, and back.
    const std::vector<RagdollControl*> ragdolls = FindObjectsOfType<RagdollControl>();
    for (RagdollControl* r : ragdolls)
        r->ActiveRagdoll(true);
    Physics::SyncTransforms();
    for (RagdollControl* r : ragdolls)
        r->ActiveRagdoll(false);
    for (Collider* c : bodies) {
        c->SetEnabled(true);
        c->SetTrigger(!c->isTrigger());
    }
    Physics::SyncTransforms();
    // Every loss report, the one that opens the revive offer too, stops the player and the guards.
    if (GameMaster* master = GameMaster::I())
        _listeners += master->OnGameOver.Connect([] {
            if (PlayerController* p = PlayerController::I()) p->StopAction();
            for (EnemyStateMachine* g : FindObjectsOfType<EnemyStateMachine>())
                g->StopAction();
        });
    _listeners += GamePlayControl::OnRevive.Connect([] {
        for (EnemyStateMachine* g : FindObjectsOfType<EnemyStateMachine>())
            if (g->isActiveAndEnabled()) g->ContinueAction();
    });
}

void Game12Controller::OnDestroy() {
    _listeners.DisconnectAll();
    SceneSingleton::OnDestroy();
}

void Game12Controller::OnActive() {
    // The start button still takes taps while its panel fades: a second start would count twice.
    if (_activated) return;
    _activated = true;
    if (PanelStart) PanelStart->DeActiveMe();
    if (PanelInGame) PanelInGame->ActiveMe();
    if (cameraFollow) cameraFollow->atHome = false;
    StartCoutnDown();
}

void Game12Controller::Revive() {
    MiniGameControl::Revive();
    currentTime += reviveSeconds;
    StartCoutnDown();
}

void Game12Controller::StartCoutnDown() {
    if (Game12::PanelInGame* panel = MyPanelInGame()) {
        panel->HideTut();
        panel->ShowTimeCountDownBoard();
    }
    StopCountDown();
    _crCountdown = StartCoroutine(IE_CountDown());
}

void Game12Controller::StopCountDown() {
    if (_crCountdown) StopCoroutine(_crCountdown);
    _crCountdown = {};
}

void Game12Controller::ShowTime() {
    if (Game12::PanelInGame* panel = MyPanelInGame()) panel->SetTextCountDown(currentTime);
}

Routine Game12Controller::IE_CountDown() {
    ShowTime();
    for (;;) {
        co_await Wait(1);
        if (!Flow::Playing()) co_return;
        currentTime -= 1;
        // At zero or below: a time given in fractions of a second must end the level too.
        if (currentTime <= 0) {
            currentTime = 0;
            ShowTime();
            _crCountdown = {};
            ReportLoss();
            co_return;
        }
        ShowTime();
    }
}

void Game12Controller::ReachVan() {
    if (IsEscaped || IsEndGame) return;
    IsEscaped = true;
    StopCountDown();
    SceneLevelDecided();
    StaffManager* manager = StaffManager::I();
    if (PlayerController* p = PlayerController::I()) p->StopAction();
    if (FinishPoint* van = FinishPoint::I())
        van->MoveMembers(manager ? manager->Members() : std::vector<MemberBody*>{});
}

Routine Game12Controller::IE_GameWin() {
    Feedback::Sfx(CategorySound::Fx_Win);
    PlayerPrefs::SetInt("WIN_GAME_12", 1);
    IsEndGame = true;
    if (fxWin) fxWin->SetActive(true);
    co_await Wait(winResultDelay);
    Flow::LoadResult();
}

Routine Game12Controller::IE_GameOver() {
    Feedback::Sfx(CategorySound::Fx_Lose);
    IsEndGame = true;
    co_await Wait(loseResultDelay);
    Flow::LoadResult();
}

}  // namespace Game12
