// The resident info bar (slot 2): the news ticker along the bottom of the game view.
#include "game/ui/screens/play/resident_bar.h"

#include "game/ui/kit/ui_draw.h"

namespace {

// The ticker's description and the background sprite both use this point, so the two stand
// together.
constexpr float kBarX = 181.0f;
constexpr float kBarY = 307.0f;

const UIInfoBarObjectDesc* TickerDesc()
{
    static const UIInfoBarObjectDesc desc{10, kBarX, kBarY, 283.0f, 16.0f, 1.0f, 1.0f};
    return &desc;
}

}  // namespace

GAME_CUIResident::GAME_CUIResident() : infoBar(TickerDesc()) { background_ = FindUISprite("ui_common_bg"); }

void GAME_CUIResident::SetOpen(bool open)
{
    // Asking for the state it already has does nothing; an open shows at once, but a close waits
    // for Update.
    if (open == IsOpen()) return;
    if (open) {
        openRequest_ = 1;
        open_ = 1;
    } else {
        closeRequest_ = 1;
    }
}

void GAME_CUIResident::Update(bool)
{
    if (openRequest_ != 0) {
        openRequest_ = 0;
    } else if (closeRequest_ != 0) {
        // IsOpen() stays true until the next Update after SetOpen(false).
        closeRequest_ = 0;
        open_ = 0;
    }
    // The ticker updates on each Update and never with input.
    infoBar.UpdateTree(false);
}

void GAME_CUIResident::PreDraw()
{
    DrawUISprite({kBarX, kBarY}, background_);
    FlushUISprites();
    infoBar.Draw();
}
