#include "../files.h"

#include <windows.h>

int create_directory(const Text&) { return 0; }
bool folder_exists(const Text&) { return false; }
int write_file(const Text&, ByteView) { return 0; }
int open_file(const Text&) { return 0; }
int write_bytes_to_file(int, ByteView) { return 0; }
void close_file(int) {}
bool file_exists(const Text&) { return false; }
bool delete_file(const Text&) { return false; }
