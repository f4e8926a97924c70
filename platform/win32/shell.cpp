/*
 * Wraps the shell: special folders, shortcuts and opening files. create_shortcut fills a link
 * object and save_link writes it to disk through that object's second interface. It needs COM
 * started on the calling thread, which rt_runtime_start does for the thread it runs on.
 */
#include "../shell.h"

#include <shlobj.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include "owned.h"

// Gives the folder with a separator at its end, so a file name can be appended directly, or an
// empty text on failure or an unknown folder.
Text special_folder_path(SpecialFolder which) {
  char path[MAX_PATH + 1] = "";
  if (which == folder_desktop) {
    if (!SHGetSpecialFolderPathA(nullptr, path, CSIDL_DESKTOPDIRECTORY, FALSE)) return Text();
  } else if (which == folder_temp) {
    DWORD n = GetTempPathA(sizeof path, path);
    // When the buffer is too small the call returns the size it needs, so a large n means that
    // path holds no result.
    if (n == 0 || n >= sizeof path) return Text();
  } else {
    return Text();
  }
  Text folder(path);
  if (folder.empty()) return folder;
  // A drive root such as "C:\" already ends in a separator and must not get a second one.
  if (text_last_separator(folder) != folder.size() - 1) folder += "\\";
  return folder;
}

// True when the link's file name has a dot; one in a folder name does not
// count, and a dot is never the second byte of a GBK pair.
static bool has_extension(const Text& path) {
  size_t at = text_last_separator(path);
  return strchr(path.c_str() + (at == text_npos ? 0 : at + 1), '.') != nullptr;
}

static bool save_link(IShellLinkA* link, const Text& path) {
  ComPointer<IPersistFile> file;
  if (FAILED(link->QueryInterface(IID_IPersistFile, (void**)file.out()))) return false;
  // IPersistFile takes only UTF-16 paths.
  int n = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
  // n counts the terminating zero, because the length was passed as -1. A failed conversion gives
  // 0 and leaves the block null, which the next line turns into false.
  Block<WCHAR> wide(n ? (WCHAR*)malloc(n * sizeof(WCHAR)) : nullptr);
  return wide && MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.get(), n) &&
         SUCCEEDED(file->Save(wide.get(), TRUE));
}

int create_shortcut(const Text& link, const Text& target, const Text& description,
                    const Text& arguments, const Text& working_folder) {
  ComPointer<IShellLinkA> shell_link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              (void**)shell_link.out())))
    return 0;
  shell_link->SetPath(target.c_str());
  shell_link->SetDescription(description.c_str());
  shell_link->SetArguments(arguments.c_str());
  shell_link->SetWorkingDirectory(working_folder.c_str());
  shell_link->SetShowCmd(SW_SHOW);
  // "a\b" is saved as "a\b.lnk", while "a\b.c" has a dot and keeps its name.
  return save_link(shell_link.get(), has_extension(link) ? link : link + ".lnk") ? 1 : 0;
}

void shell_execute(const Text& file) {
  // A null verb asks for the default action of the file type; open_with_shell names "open"
  // explicitly.
  ShellExecuteA(nullptr, nullptr, file.c_str(), nullptr, "", SW_SHOWNORMAL);
}

void open_with_shell(const Text& path) {
  // Null when no top-level window has exactly this title; the call below then runs without an
  // owner.
  HWND owner = FindWindowA(nullptr, "Microsoft Internet Explorer");
  ShellExecuteA(owner, "open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
