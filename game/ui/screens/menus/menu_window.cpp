// The window of the list screens over the pause menu (achievements, sound room): base, face, close button, title and scan overlays.
#include "game/ui/screens/menus/menu_window.h"

#include <algorithm>
#include <utility>

#include "game/services/input/input_actions.h"
#include "game/ui/kit/room_window.h"
#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/widgets/ui_category_change_object.h"

// Appends a pause-menu list window to a caller's draw list in three calls that must run in order:
// BeginUIMenuWindow adds a category switch, the room window, the base picture and the corner
// button; AddUIMenuWindowTitle adds another switch and the title label; EndUIMenuWindow adds the
// scan overlays between two more switches. The screen's own widgets go between these calls, so
// their place in the list decides which switch entry comes before them.
GAME_CUIIconObject* BeginUIMenuWindow(std::vector<GAME_CUIObjectBase*>& list, GAME_CUIObjectBase* root, UIIconCallback close,
                                      UIMenuCorner corner)
{
    const bool back = corner == UIMenuCorner::kBack;
    list.push_back(MakeUICategorySwitch(1));
    list.push_back(MakeUIRoomWindowUnder(root));
    list.push_back(MakeUIPictureUnder(root, "ui_windowbase_bg", 95.0f, 57.0f));
    // The corner kind picks only the sprites; both kinds play the cancel sound, answer the cancel
    // action and run the same callback.
    UIButtonSpec spec{.sprite = back ? "ui_backbutton" : "ui_closebutton",
                      .pressedSprite = back ? "ui_backbutton_touch" : "ui_closebutton_touch",
                      .sound = kSeUICancel,
                      .action = kActionCancel, .release = std::move(close)};
    PlaceUIButtonTopLeft(spec, 493.0f, 56.0f);
    GAME_CUIIconObject* button = MakeUIButton(root, spec);
    list.push_back(button);
    // Drops every null entry in the whole list, so a factory that returned null leaves no hole;
    // the returned button itself may still be null.
    std::erase(list, nullptr);
    return button;
}

void AddUIMenuWindowTitle(std::vector<GAME_CUIObjectBase*>& list, GAME_CUIObjectBase* root, const char* titleKey)
{
    list.push_back(MakeUICategorySwitch(0, true));
    list.push_back(MakeUILabel(root, titleKey, 103.0f, 60.0f));
    std::erase(list, nullptr);
}

void EndUIMenuWindow(std::vector<GAME_CUIObjectBase*>& list, GAME_CUIObjectBase* root, bool resetTextStyle)
{
    list.push_back(MakeUICategorySwitch(1, true, resetTextStyle));
    list.push_back(MakeUIPictureUnder(root, "ui_windowbase_scan_title", 95.0f, 57.0f));
    list.push_back(MakeUIPictureUnder(root, "ui_windowbase_scan_main", 95.0f, 86.0f));
    list.push_back(MakeUICategorySwitch(2, true));
    std::erase(list, nullptr);
}
