/*
 * Starts detached threads: the handle is closed at once, so nobody can wait for one through it.
 */
#include "../thread.h"

#include <stdlib.h>
#include <windows.h>

struct ThreadStart {
  void (*entry)(void*);
  void* parameter;
};

static DWORD WINAPI run_thread(void* p) {
  // The new thread owns the block and frees it before entry runs, so even an entry that never
  // returns does not keep it.
  ThreadStart start = *(ThreadStart*)p;
  free(p);
  start.entry(start.parameter);
  return 0;
}

bool start_thread(void (*entry)(void* parameter), void* parameter) {
  ThreadStart* start = (ThreadStart*)malloc(sizeof(ThreadStart));
  if (!start) return false;
  start->entry = entry;
  start->parameter = parameter;
  HANDLE thread = CreateThread(nullptr, 0, run_thread, start, 0, nullptr);
  if (!thread) {
    // No thread took the block over, so it is freed here.
    free(start);
    return false;
  }
  CloseHandle(thread);
  return true;
}
