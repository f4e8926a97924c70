#include "platform/thread.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

struct Handoff {
  HANDLE go = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE ran = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  void* parameter = &parameter;
  bool saw_go = false;
  DWORD thread = 0;
  ~Handoff() {
    CloseHandle(go);
    CloseHandle(ran);
  }
};

Handoff* current;

// Waits until the starter lets it go, so it runs only after start_thread returned.
void entry(void* parameter) {
  current->parameter = parameter;
  current->thread = GetCurrentThreadId();
  current->saw_go = WaitForSingleObject(current->go, 10000) == WAIT_OBJECT_0;
  SetEvent(current->ran);
}

TEST(StartThread, RunsTheEntryOnANewThreadWithTheParameter) {
  Handoff h;
  current = &h;
  int value = 0;
  ASSERT_TRUE(start_thread(entry, &value));
  SetEvent(h.go);
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(h.ran, 20000));
  EXPECT_TRUE(h.saw_go) << "start_thread waited for the entry";
  EXPECT_EQ(&value, h.parameter);
  EXPECT_NE(GetCurrentThreadId(), h.thread);
}

// Once a thread has ended and nobody holds a handle to it, its id opens
// nothing any more (or, reused, a thread that still runs).
bool thread_object_gone(DWORD id) {
  HANDLE thread = OpenThread(SYNCHRONIZE | THREAD_QUERY_INFORMATION, FALSE, id);
  if (!thread) return true;
  DWORD code = 0;
  bool reused = GetExitCodeThread(thread, &code) && code == STILL_ACTIVE;
  CloseHandle(thread);
  return reused;
}

TEST(StartThread, KeepsNoHandleToTheThread) {
  Handoff h;
  current = &h;
  ASSERT_TRUE(start_thread(entry));
  SetEvent(h.go);
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(h.ran, 20000));
  if (HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, h.thread)) {
    WaitForSingleObject(thread, 20000);
    CloseHandle(thread);
  }
  bool gone = false;
  for (DWORD start = GetTickCount(); !gone && GetTickCount() - start < 10000; Sleep(20))
    gone = thread_object_gone(h.thread);
  EXPECT_TRUE(gone);
}

TEST(StartThread, OmittedParameterIsNull) {
  Handoff h;
  current = &h;
  ASSERT_TRUE(start_thread(entry));
  SetEvent(h.go);
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(h.ran, 20000));
  EXPECT_EQ(nullptr, h.parameter);
}

}  // namespace
