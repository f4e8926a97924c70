#include <ole2.h>

#include "../program.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // A drive without a medium fails at once instead of prompting.
  SetErrorMode(SetErrorMode(0) | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  int code = program_entry();
  OleUninitialize();
  return code;
}
