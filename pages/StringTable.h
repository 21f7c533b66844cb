#pragma once

// The program's shared texts, spelled as the user sees them.
namespace StringTable {

inline constexpr const char* SheetCaption = "Tarnwick (Version 1.3.1)"; // 100
inline constexpr const char* AboutEntry = "&About Tarnwick...";         // 101
inline constexpr const char* LaunchTip = "Launch Ultima now!";          // 104
inline constexpr const char* OpenTip = "Load Savegame File";            // 108
inline constexpr const char* SaveTip = "Save Savegame File";            // 109
inline constexpr const char* ReloadTip =
    "Reload Savegame File\r\n(you will lose your changes made since last save)";   // 110
inline constexpr const char* SetExeTip = "Set the Path of Ultima Executable File"; // 111
inline constexpr const char* ExitTip = "Exit Tarnwick";                            // 112

// The status line's first text; the main sheet, which knows the games, names them after it.
inline constexpr const char* Banner = "Tarnwick Version 1.3.1 - saved-game editor";
inline constexpr const char* LoadedSuffix = " successfully loaded!";
inline constexpr const char* SavedSuffix = " successfully saved...";

} // namespace StringTable
