#include "../platform/http.h"
#include "main_window.h"
#include "routines.h"

void install_count_thread(void*) { fetch_install_count(); }

void fetch_install_count() {
  Text count = to_text(http_get("http://" COUNTER_HOST "/vrnt/tongji/index.asp"));
  // The label is the user-interface thread's; it gets the caption from there.
  post_caption(标签_安装量, count.empty() ? Text("获取失败。") : "安装量：" + count);
}
