#include "pages/GameProfile.h"

GameProfile MakeGameProfile(const QString& title, const QString& picture) {
    GameProfile profile;
    profile.Title = title;
    profile.Picture = picture;
    profile.SavedGamePathValue = title + " Saved Game Path";
    profile.ExePathValue = title + " Exe Path";
    profile.ExeFilter = title + " Executable | *.*||";
    profile.ExePathSetText = title + " Exe Path set";
    profile.LoadFailText = "File not loaded";
    profile.SaveFailText = "Error ! Can't save file";
    profile.SaveAsFailText = "File not Saved";
    profile.SaveAsCancelText = "Error ! Can't save file";
    return profile;
}
