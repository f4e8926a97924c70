// The worker thread.
#pragma once

// Starts a detached thread at once; true when it was created.
bool start_thread(void (*entry)(void* parameter), void* parameter = nullptr);
