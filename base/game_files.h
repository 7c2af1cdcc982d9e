#pragma once
// The game's own files, named as the game names them: folder and file joined
// by a backslash, compared byte for byte; PathFromFileName makes a path of a
// name. The asset generator makes every one of them and the build lists them
// from this header, so a new file takes its name here and its maker in tools/.

constexpr const char kFontImage[] = "data\\font.dds";
constexpr const char kCharaImage[] = "data\\chara.dds";
constexpr const char kLightImage[] = "data\\light.dds";
constexpr const char kLogoImage[] = "data\\logo.bmp";
constexpr const char kTitleImage[] = "title\\1.bmp";
// The mark over every orange ball with BallMarks=1.
constexpr const char kMarkImage[] = "data\\mark.dds";
// The window's icon, for the task bar and the window switcher.
constexpr const char kIconImage[] = "data\\icon.dds";

constexpr const char kGreenSound[] = "data\\coin04.wav";      // a green ball taken
constexpr const char kOrangeSound[] = "data\\metal26_c.wav";  // an orange ball taken
constexpr const char kBurstSound[] = "data\\pi47.wav";        // a grey ball bursts a trail dot
constexpr const char kJumpSound[] = "data\\pyoro26.wav";
constexpr const char kDeathSound[] = "data\\metal20.wav";

constexpr const char kMusicFile[] = "data\\bgm01.ogg";

// Loaded at start-up in this order, which the texture cache keeps; the title
// picture is loaded by the title screen.
constexpr const char* const kStartupImages[] = {kFontImage, kLightImage, kCharaImage, kLogoImage};
constexpr const char* const kImages[] = {kFontImage,  kCharaImage, kLightImage, kLogoImage,
                                         kTitleImage, kIconImage,  kMarkImage};
constexpr const char* const kEffectSounds[] = {kGreenSound, kOrangeSound, kBurstSound, kJumpSound,
                                               kDeathSound};
