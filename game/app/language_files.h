// The files a language needs to show its texts: its message file, its slot-0 font and its own font slot.
#pragma once

#include <string>

namespace varnolis {

// Registers the fonts of the slots after 0: the mini-game's, each language's own and the kept
// system font. A slot whose files do not load stays empty; a language that needs it is refused.
void RegisterLanguageFonts();

// Puts in place what the player's language needs: its message file, its slot-0 font (unless
// registeredSystemFont names that file already; it names the one registered after) and its own
// font slot, registered before. Empty when all of it is there, else the first file that was
// missing or damaged; the glyph table of the slot its texts are drawn with is damaged when its
// glyphs show the ink of fewer than nine in ten of their characters.
std::string LoadLanguageFiles(std::string& registeredSystemFont);

// Reads the message file of the player's language and takes its font slot.
bool LoadMessageFileForLanguage();

// Whatever failed, the notice that names a missing file is drawn: when slot 0 cannot draw, the
// first font file of the data set that loads goes there, and the texts are drawn with it. False
// when none loads.
bool KeepAFontForTheNotice(std::string& registeredSystemFont);

}  // namespace varnolis
