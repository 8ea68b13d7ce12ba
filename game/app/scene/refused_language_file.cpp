// The file that kept the player's own language from being shown at start-up.
#include "game/app/scene/refused_language_file.h"

#include <utility>

namespace {

// Noted and taken on the main thread only.
std::string g_refused;

}  // namespace

void NoteRefusedLanguageFile(std::string_view path) { g_refused = path; }

std::string TakeRefusedLanguageFile() { return std::exchange(g_refused, std::string()); }
