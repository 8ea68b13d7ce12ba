// The files a language needs to show its texts: the fonts, its message file and its font slot.
#pragma once

#include <string>

namespace varnolis {

// Registers the five fonts in slots 0 to 4: the system font, the mini-game's and each language's
// own; registeredSystemFont names the file then in slot 0. A slot whose files do not load stays
// empty; a language that needs it is refused.
void RegisterLanguageFonts(std::string& registeredSystemFont);

// Puts in place what the player's language needs: its message file, the system font in slot 0
// (registered again unless registeredSystemFont names it and it draws; it names the file in
// slot 0 after) and its own font slot, registered before. Empty when all of it is there, else the
// first file that was missing or damaged; the glyph table of the slot its texts are drawn with is
// damaged when it shows whole glyphs for fewer than nine in ten of their characters.
std::string LoadLanguageFiles(std::string& registeredSystemFont);

// Reads the message file of the player's language and takes its font slot.
bool LoadMessageFileForLanguage();

// Whatever failed, the notice that names a missing file is drawn: when slot 0 cannot draw, the
// first font file of the data set that loads goes there, and the texts are drawn with it. False
// when none loads.
bool KeepAFontForTheNotice(std::string& registeredSystemFont);

}  // namespace varnolis
