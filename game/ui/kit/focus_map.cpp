// The focus map's walk: neighbours, their conditions, the step's sound and the decide press.
#include "game/ui/kit/focus_map.h"

#include "game/ui/kit/ui_draw.h"
#include "game/ui/kit/widgets/ui_icon_object.h"

// Searches the table in order, so the first place with the id wins and a later place with the same
// id is never found; null when no place has it.
const UIFocusPlace* UIFocusMap::Find(std::int32_t id) const
{
    for (const UIFocusPlace& place : places_) {
        if (place.id == id) return &place;
    }
    return nullptr;
}

bool UIFocusMap::Open(std::int32_t id) const
{
    const UIFocusPlace* place = Find(id);
    // A place without a condition can always be stood on.
    return place != nullptr && (!place->condition || place->condition());
}

std::int32_t UIFocusMap::Neighbour(std::int32_t from, int direction) const
{
    const UIFocusPlace* place = Find(from);
    // Unknown places and directions outside up, down, left and right lead nowhere.
    if (place == nullptr || direction < 0 || direction > 3) return kUINoFocus;
    const auto d = static_cast<std::size_t>(direction);
    if (Open(place->next[d])) return place->next[d];
    // The fallback is only tried when the direct neighbour is closed: with next[down] 5 closed and
    // otherwise[down] 7 open the step goes to 7; with both closed it goes nowhere.
    return Open(place->otherwise[d]) ? place->otherwise[d] : kUINoFocus;
}

bool UIFocusMap::Step(std::int32_t& focus, int direction) const
{
    const std::int32_t to = Neighbour(focus, direction);
    if (to == kUINoFocus) return false;
    // Cannot be null here: Neighbour only returns a place after finding `focus`.
    const UIFocusPlace& from = *Find(focus);
    const bool sideways = direction == kUIFocusLeft || direction == kUIFocusRight;
    // The sound is decided by the place being left, not the one arrived at.
    if (!from.silent && !(sideways && from.silentSideways)) PlayUISE(kSeUICursor);
    focus = to;
    // The focus is already moved when the arriving place's callback runs; `arrived` exists because
    // Neighbour only returns open places.
    if (const UIFocusPlace* arrived = Find(to); arrived->arrive) arrived->arrive(direction);
    return true;
}

UIFocusWalk UIFocusMap::Walk(std::int32_t& focus, int direction) const
{
    const UIFocusPlace* place = Find(focus);
    if (place == nullptr) return UIFocusWalk::kNone;
    const bool sounds = place->soundsUpDown && (direction == kUIFocusUp || direction == kUIFocusDown);
    // While the place answers a key itself, the focus stays where it is.
    if (place->inside && place->inside(direction)) {
        if (sounds) PlayUISE(kSeUICursor);
        return UIFocusWalk::kAnswered;
    }
    if (Step(focus, direction)) return UIFocusWalk::kStepped;
    // A step that leads nowhere still counts as answered where up and down sound, so the caller
    // treats the key as used.
    if (!sounds) return UIFocusWalk::kNone;
    PlayUISE(kSeUICursor);
    return UIFocusWalk::kAnswered;
}

bool UIFocusMap::Press(std::int32_t focus) const
{
    const UIFocusPlace* place = Find(focus);
    if (place == nullptr || place->button == nullptr) return false;
    place->button->Press();
    return true;
}
