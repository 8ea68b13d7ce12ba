// What a player at the wheel sees of the road's event window.
#pragma once

#include "game/ui/kit/selection_dialog.h"
#include "game/ui/kit/ui_manager.h"
#include "game/ui/screens/story/ui_event.h"
#include "game/ui/screens/story/ui_game_over.h"

namespace support {

// The window shows its text whole and waits for DECIDE to go on.
inline bool EventTextWaits(const GAME_CUIEvent* window)
{
    return window != nullptr && window->IsOpen() && window->AllShown() && !window->IsFinished();
}

// The game over lists what it took and waits for DECIDE on its button to go on.
inline bool GameOverLossesWait(const GAME_CUIManager& ui)
{
    const GAME_CUIGameOver* gameOver = ui.Get<GAME_CUIGameOver>();
    const GAME_CUIInDisplaySelectionObject* dialog = GetInDisplaySelection();
    return gameOver != nullptr && gameOver->IsOpen() && gameOver->GetSubState() == GAME_CUIGameOver::kLosses && dialog != nullptr &&
           dialog->IsVisible() && !dialog->yesNoMode && dialog->EnterButton() != nullptr && dialog->EnterButton()->State() == 1;
}

}  // namespace support
