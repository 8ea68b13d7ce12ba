// The game layer's start-up, frame and shut-down.
#include "game/app/game_app.h"

#include <string>

#include "framework/achievement/achievement.h"
#include "framework/app/framework_manager.h"
#include "framework/file/save_file.h"
#include "framework/graphics/device_record.h"
#include "framework/graphics/sprite_registry.h"
#include "framework/input/input_manager.h"
#include "framework/log/log.h"
#include "framework/math/random.h"
#include "framework/process/quitting.h"
#include "framework/text/message_file.h"
#include "framework/window/main_window.h"
#include "game/app/language_files.h"
#include "game/app/scene/missing_game_files.h"
#include "game/app/scene/refused_language_file.h"
#include "game/app/scene/scene_stack.h"
#include "game/model/script/script_package.h"
#include "game/model/stores/ammo_storage.h"
#include "game/model/stores/food_storage.h"
#include "game/model/stores/store_record.h"
#include "game/model/world/game_world.h"
#include "game/services/achievement/achievements.h"
#include "game/services/clock/game_clock.h"
#include "game/services/input/input_map.h"
#include "game/services/player/player_data.h"
#include "game/services/save/save_image.h"
#include "game/services/save/save_layout.h"
#include "game/services/save/save_manager.h"
#include "game/services/sound/sound_player.h"
#include "game/services/text/language.h"
#include "game/ui/kit/selection_dialog.h"
#include "platform/little_endian.h"

namespace varnolis {
namespace {

constexpr int kSpriteGroupsReleased = 8;

void SetTitleForLanguage()
{
    const GAME_CPlayerData* player = GetPlayerData();
    vesk::window::SetMainWindowTitle(GetWindowTitleForLanguage(player ? player->language : kLanguageEnglish));
}

// Nothing is drawn without the renderers' shaders: one whose file did not load is named in the
// start-up's notice, which is drawn with the programs the files name.
void NoteRefusedRendererShader()
{
    const std::string refused = vesk::graphics::RefusedRendererShaderFile();
    if (refused.empty()) return;
    vesk::log::Error("start-up: " + refused + " is missing or damaged; the game cannot run without it");
    ReportMissingGameFile(refused);
    vesk::graphics::StandInForRefusedRendererShaders();
}

}  // namespace

void GameApplication::ChangeLanguage(GAME_CPlayerData& player)
{
    const std::string refused = LoadLanguageFiles(systemFont_);
    if (refused.empty()) {
        languageInForce_ = player.language;
        SetTitleForLanguage();
        return;
    }
    // The language in force takes back its texts and font, which loaded before.
    KeepLanguageInForce(player, refused);
    LoadLanguageFiles(systemFont_);
}

void GameApplication::KeepLanguageInForce(GAME_CPlayerData& player, std::string_view refusedFile)
{
    vesk::log::Error("language " + std::to_string(player.language) + ": " + std::string(refusedFile) +
                     " is missing or damaged; the game stays in language " + std::to_string(languageInForce_));
    // Before play, the language asked for is the player's own, from the save or, on a first start,
    // the platform's: the save keeps it, to come back once the file is mended, and the start-up
    // tells the player which file kept it away.
    const bool startingUp = !IsSceneOnStack(kSceneGameMain);
    if (startingUp) {
        GetSaveAreas().keptLanguage = static_cast<std::uint16_t>(player.language);
        NoteRefusedLanguageFile(refusedFile);
    }
    player.language = languageInForce_;
    platform::WriteU16(GetWorkingSystemRecord(), save_layout::system::kLanguage,
                       static_cast<std::uint16_t>(languageInForce_));
    // The refused language may be on disk already (the options write it as they put it in force).
    if (GAME_CSaveManager* saves = PeekSaveManager(); saves != nullptr && !startingUp) saves->RequestSaveSystem();
}

void GameApplication::PutStartLanguageInForce()
{
    GAME_CPlayerData& player = *GetPlayerData();
    RegisterLanguageFonts(systemFont_);
    std::string refused = LoadLanguageFiles(systemFont_);
    if (!refused.empty() && player.language != kLanguageEnglish) {
        vesk::log::Error("start-up: language " + std::to_string(player.language) + ": " + refused +
                         " is missing or damaged; the game starts in English");
        player.language = kLanguageEnglish;
        refused = LoadLanguageFiles(systemFont_);
    }
    if (!refused.empty()) {
        vesk::log::Error("start-up: " + refused + " is missing or damaged; the game cannot run without it");
        ReportMissingGameFile(refused);
        // The notice is said in English: texts of another language left installed would not be.
        if (refused == GetMessageFileForLanguage(player.language)) vesk::text::ReleaseMessageFile();
        if (!KeepAFontForTheNotice(systemFont_)) vesk::log::Error("start-up: no font of the data set loads");
    }
    SetStartLanguageIndex(player.language);
    languageInForce_ = player.language;
}

void GameApplication::GameStartup()
{
    // The first texts are those of the platform's language, the language a first start takes,
    // unless its files are broken; the new settings take the language that was put in force.
    CreatePlayerData()->language = GetPlatformLanguageIndex();
    ClearMissingGameFiles();
    TakeRefusedLanguageFile();  // one a run before left untold
    NoteRefusedRendererShader();
    PutStartLanguageInForce();
    ResetSaveAreas();
    GetSaveManager();
    SetTitleForLanguage();
    GetAchievementManager();
    ResetStorefrontAchievementRows();
    if (vesk::achievement::SYSSTEAM_CAchievement* storefront = vesk::achievement::CreateAchievementSystem()) {
        storefront->SetTable(GetStorefrontAchievementRows(), kAchievementCount);
    }
    if (vesk::resource::SpriteRegistry* registry = vesk::resource::GetSpriteRegistry()) registry->ReleaseAllTextures();
    GetSceneStack();
    PushScene(kSceneInitialize);
}

int GameApplication::GameFrame()
{
    if (GAME_CPlayerData* player = GetPlayerData(); player != nullptr && player->languageChanged != 0) {
        player->languageChanged = 0;
        ChangeLanguage(*player);
    }
    vesk::math::Rand();
    if (GAME_CSoundPlayer* sound = PeekSoundPlayer()) sound->UpdateSoundPlayer();
    if (IsInputMapActive()) {
        UpdateInputMap();
    } else {
        vesk::input::UpdateInput();
    }
    if (GAME_CSceneStack* stack = PeekSceneStack()) UpdateSceneStack(*stack);
    vesk::app::BeginFrameDraw();
    if (GAME_CSceneStack* stack = PeekSceneStack()) DrawSceneStack(*stack);
    vesk::app::EndFrameDraw();
    return vesk::process::IsQuitting() ? 1 : 0;
}

void GameApplication::GameShutdown()
{
    // A run whose start-up found a file the game cannot run without ends with status 1, whether
    // the player answered the notice or closed the window.
    if (!FirstMissingGameFile().empty()) vesk::process::MarkRunFailed();
    ForgetStartLanguage();
    // A save being written finishes first: it reads the save image and its thread lives on the heaps.
    // Once the game plays, the saves owed behind it are written too; before, a file the start-up
    // could not read may still be there, and nothing may be written over it.
    GAME_CSaveManager* saves = PeekSaveManager();
    if (saves != nullptr && IsSceneOnStack(kSceneGameMain)) saves->FinishOwedWrites();
    vesk::file::FinishSaveJob();
    // The scenes go next: a start-up job still running is stopped and waited for before
    // anything it reaches into is freed.
    DestroySceneStack();
    vesk::text::ReleaseMessageFile();
    DestroySoundPlayer();
    ClearAmmoStorageList();
    ClearFoodStorageList();
    DestroyGameClock();
    DestroyPlayerData();
    DestroyInputMap();
    DestroyScriptPackageHolder();
    DestroyGameWorld();
    // The shared dialog goes with the screens; a start-up that ended before the screens existed
    // may have made it alone.
    DestroyInDisplaySelection();
    DestroySaveManager();
    DestroyAchievementManager();
    if (vesk::resource::SpriteRegistry* registry = vesk::resource::GetSpriteRegistry()) {
        for (int group = 0; group < kSpriteGroupsReleased; ++group) registry->ReleaseSpritePackage(group);
        registry->ReleaseAllTextures();
    }
}

}  // namespace varnolis
