// What the driver's commands share: their output, the wait for a window or a
// dialog, and the mouse.
#pragma once
#include <stddef.h>
#include <windows.h>

// How long a command waits for what it looks for, in milliseconds.
extern DWORD wait_ms;

// Output is lines of a first word and key=value words, texts as their GBK
// bytes in hex.
void print_hex(const char* key, const void* bytes, size_t n);
void print_hex_text(const char* key, const char* text);
// Prints "none" and gives 1, the exit code for nothing found.
int print_none();

// A shown dialog (#32770) of another process, or null.
HWND open_box();
// The point of a window's close box on the screen, asked of the window.
bool close_box_point(HWND top, POINT* at);
// Clicks at a point of the screen, in one batch of input.
void click_at(POINT p, int clicks = 1);

// The commands for the tests of an installation, in install_queries.cpp:
// each takes the words after the command's name.
int print_key(char** args, int n);
int print_links(char** args, int n);
int print_processes(char** args, int n);
int watch(char** args, int n);
