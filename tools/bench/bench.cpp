// Measures the installer from outside, under Wine:
//   bench startup TITLE EXE        ms from process start to its window visible
//   bench run EXE [ARGS]           ms from process start to its exit
//   bench install EXE TITLE FOLDER ms from the install click to the success box,
//                                  and the peak working set and the peak private
//                                  bytes over the idle ones
#include <stdio.h>
#include <string.h>
#include <windows.h>
// psapi.h needs the types of windows.h first.
#include <psapi.h>

static LARGE_INTEGER freq, t0;
static double elapsed_ms() {
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return (t.QuadPart - t0.QuadPart) * 1000.0 / freq.QuadPart;
}

static PROCESS_INFORMATION start(const char* exe, const char* args) {
  static char line[4096];
  snprintf(line, sizeof line, "\"%s\" %s", exe, args ? args : "");
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  QueryPerformanceCounter(&t0);
  if (!CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    fprintf(stderr, "cannot start %s\n", exe);
    ExitProcess(2);
  }
  return pi;
}

static HWND wait_visible(const char* title, const PROCESS_INFORMATION& pi) {
  for (;;) {
    HWND w = FindWindowA(nullptr, title);
    DWORD owner = 0;
    if (w) GetWindowThreadProcessId(w, &owner);
    if (w && owner == pi.dwProcessId && IsWindowVisible(w)) return w;
    if (elapsed_ms() > 30000) {
      fprintf(stderr, "no window %s\n", title);
      // Left running, it would hold the output that the script reads.
      TerminateProcess(pi.hProcess, 3);
      ExitProcess(3);
    }
    Sleep(1);
  }
}

struct BoxSearch {
  DWORD pid;
  const char* text;
  HWND found;
};

static BOOL CALLBACK find_box(HWND w, LPARAM lp) {
  BoxSearch* s = (BoxSearch*)lp;
  char cls[32], text[512];
  DWORD owner = 0;
  GetWindowThreadProcessId(w, &owner);
  if (owner != s->pid || !GetClassNameA(w, cls, sizeof cls) || strcmp(cls, "#32770")) return TRUE;
  HWND label = GetDlgItem(w, 0xFFFF);
  if (label && SendMessageA(label, WM_GETTEXT, sizeof text, (LPARAM)text) &&
      strstr(text, s->text)) {
    s->found = w;
    return FALSE;
  }
  return TRUE;
}

// The working set counts the image pages that the process touches; the
// private bytes only its own memory (Wine reports the resident ones).
struct Memory {
  SIZE_T working_set, private_bytes;
};

static Memory memory(HANDLE process) {
  PROCESS_MEMORY_COUNTERS pmc = {};
  GetProcessMemoryInfo(process, &pmc, sizeof pmc);
  return {pmc.PeakWorkingSetSize, pmc.PagefileUsage};
}

static HWND wait_box(DWORD pid, const char* text, HANDLE process, Memory* peak) {
  BoxSearch s = {pid, text, nullptr};
  while (!s.found) {
    Memory now = memory(process);
    if (now.working_set > peak->working_set) peak->working_set = now.working_set;
    if (now.private_bytes > peak->private_bytes) peak->private_bytes = now.private_bytes;
    EnumWindows(find_box, (LPARAM)&s);
    if (!s.found && elapsed_ms() > 120000) {
      fprintf(stderr, "no box %s\n", text);
      ExitProcess(3);
    }
  }
  return s.found;
}

int main(int argc, char** argv) {
  QueryPerformanceFrequency(&freq);
  if (argc >= 4 && !strcmp(argv[1], "startup")) {
    PROCESS_INFORMATION pi = start(argv[3], nullptr);
    wait_visible(argv[2], pi);
    printf("%.1f\n", elapsed_ms());
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 10000);
    return 0;
  }
  if (argc >= 3 && !strcmp(argv[1], "run")) {
    char args[2048] = "";
    for (int i = 3; i < argc; i++) {
      strncat(args, argv[i], sizeof args - strlen(args) - 2);
      strcat(args, " ");
    }
    PROCESS_INFORMATION pi = start(argv[2], args);
    WaitForSingleObject(pi.hProcess, INFINITE);
    printf("%.1f\n", elapsed_ms());
    return 0;
  }
  if (argc >= 5 && !strcmp(argv[1], "install")) {
    PROCESS_INFORMATION pi = start(argv[2], nullptr);
    HWND w = wait_visible(argv[3], pi);
    Sleep(500);  // let the window settle before the idle figure is taken
    Memory idle = memory(pi.hProcess);
    SendMessageA(GetDlgItem(w, 6), WM_SETTEXT, 0, (LPARAM)argv[4]);
    SendMessageA(GetDlgItem(w, 4), BM_SETCHECK, BST_CHECKED, 0);
    QueryPerformanceCounter(&t0);
    PostMessageA(GetDlgItem(w, 9), BM_CLICK, 0, 0);
    Memory peak = idle;
    HWND box = wait_box(pi.dwProcessId, "\xB0\xB2\xD7\xB0\xB3\xC9\xB9\xA6", pi.hProcess, &peak);
    double ms = elapsed_ms();
    printf("%.1f %lu %lu %lu %lu\n", ms, (unsigned long)idle.working_set,
           (unsigned long)peak.working_set, (unsigned long)idle.private_bytes,
           (unsigned long)peak.private_bytes);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 10000);
    return 0;
  }
  fprintf(stderr, "usage: bench startup TITLE EXE | run EXE [ARGS] | install EXE TITLE FOLDER\n");
  return 1;
}
