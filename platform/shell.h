// The shell: folder picker, special folders, shortcuts, opening files.
#pragma once
#include "text.h"

enum SpecialFolder : int {
  folder_desktop = 3,  // the user's desktop folder
  folder_temp = 11,    // GetTempPathA
};

// The chosen folder, or "" on cancel or for an item without a path.
Text browse_for_folder(const Text& prompt);
// The folder ending in "\", or "".
Text special_folder_path(SpecialFolder which);
// Saves a shell link (".lnk" added when the file name has no extension).
// 1 when saved, else 0.
int create_shortcut(const Text& link, const Text& target, const Text& description,
                    const Text& arguments, const Text& working_folder);
// Starts the file's default action with no verb, parameters or folder.
void shell_execute(const Text& file);
// Opens a document with the "open" verb.
void open_with_shell(const Text& path);
