// The installer's routines that more than one handler or file calls.
#pragma once
#include "../platform/text.h"

// True when the root of a drive takes a new file or already holds an entry
// named TEMP.TMP.
bool probe_drive_writable(const Text& root);

void write_uninstall_entry(const Text& entry_name, const Text& install_folder,
                           const Text& icon_path, const Text& uninstaller_path, const Text& version,
                           const Text& publisher, const Text& web_address);
// The install folder that the entry records, "" when there is none.
Text read_recorded_folder(const Text& entry_name);
// True when the folder lies below the root of a drive and is the one the
// entry records, apart from ASCII case and one closing backslash.
bool is_recorded_folder(const Text& entry_name, const Text& folder);

// True when a process of this executable file name runs; ASCII case aside.
bool is_process_running(const Text& name);

// The worker thread's entry: one fetch of the install count.
void install_count_thread(void* parameter);
void fetch_install_count();

// Writes the content to the temporary folder as title + ".txt" and opens it.
void show_text_in_editor(const Text& title, const Text& content);
