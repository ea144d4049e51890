#include "app/GameManager.h"

#include "app/DefaultState.h"
#include "platform/Graphics.h"
#include "platform/Input.h"

TGameManager GameManager;

void TGameManager::Run(TGameStatePtr state) {
    if (!state) state = std::make_shared<TDefaultState>();
    current = state;
    current->Enter();
    exitRequested = false;
    timer = std::make_shared<TFrameTimer>();
    while (!exitRequested) {
        timer->Update();
        ClearScreen();
        // Closing the window leaves the state chain exactly as a state ending the game would.
        if (current && WindowCloseRequested()) SetGameState(nullptr);
        ProcessState();
        PresentFrame(-1);
    }
    LeaveState();
}

void TGameManager::ProcessState() {
    if (!current) {
        exitRequested = true;
        return;
    }
    // Keep the state alive for the whole call even if it replaces itself.
    const TGameStatePtr running = current;
    running->Process();
}

void TGameManager::LeaveState() {
    if (!current) return;
    current->Leave();
    current = nullptr;
}

void TGameManager::SetGameState(TGameStatePtr newState) {
    if (current) current->Leave();
    current = newState;
    FlushKeys();
    FlushMouse();
    if (newState) newState->Enter();
}

int32_t TGameManager::GetFPS() const { return timer ? timer->GetFPS() : 0; }

float TGameManager::FrameScale(float value) const { return timer ? timer->Scale(value) : 0.0f; }
