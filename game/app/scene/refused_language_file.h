// The file that kept the player's own language from being shown at start-up, for the start-up to tell.
#pragma once

#include <string>
#include <string_view>

// Notes the file of the player's language that was missing or damaged as the start-up put it in
// force; the last noted is kept.
void NoteRefusedLanguageFile(std::string_view path);
// The file noted, empty when none; it is forgotten.
std::string TakeRefusedLanguageFile();
