/*
 * Prepares the new window: fetches the install count on a worker thread, asks for a running
 * program to be closed, and fills in the recorded folder.
 */
#include "../platform/thread.h"
#include "main_window.h"
#include "product.h"
#include "routines.h"

void on_main_window_created() {
  start_thread(install_count_thread);
  if (is_process_running(PROGRAM_FILE) || is_process_running(SECOND_PROGRAM_FILE)) {
    message_box("请关闭Veltrane、再进行安装。", mb_ok);
    window_close();  // posted: the folder below is still filled in
  }
  Text folder = read_recorded_folder(PRODUCT_NAME);
  if (!folder.empty()) set_content(编辑框_本地目录, folder);
}
