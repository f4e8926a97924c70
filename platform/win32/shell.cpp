#include "../shell.h"

#include <windows.h>

Text special_folder_path(int) { return Text(); }
int create_shortcut(const Text&, const Text&, const Text&, const Text&, const Text&) { return 0; }
void shell_execute(const Text&) {}
void open_with_shell(const Text&) {}
