// The program's own entry, which the platform's start calls once on the
// user-interface thread; its result is the process's exit code.
#pragma once

int program_entry();
