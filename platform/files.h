// Files and folders. Paths are GBK texts handed to the ANSI entry points.
#pragma once
#include "text.h"

// 1 when the last component of the path was created, else 0.
int create_directory(const Text& path);
// True when the path names an existing folder.
bool folder_exists(const Text& path);
// Creates or truncates the file, unshared, writes all bytes in one write.
// 1 on success; 0 for an empty path, a failed open or a failed write.
int write_file(const Text& path, ByteView bytes);
// Creates a new file for writing that others may read and write; fails on
// any existing entry. A nonzero file number, or 0.
int open_file(const Text& path);
// 1 when every byte was written at the current position, else 0.
int write_bytes_to_file(int file, ByteView bytes);
void close_file(int file);
// True when an entry, file or folder, exists at the path.
bool file_exists(const Text& path);
bool delete_file(const Text& path);
