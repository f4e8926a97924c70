/*
 * Carries out one installation, from the click on the install button to the offer to start the
 * program. The click handler keeps a second run out and holds the window open while install() goes
 * through its steps in order: licence and drive checks, folder, uninstall entry, archive,
 * unpacking, shortcuts. Unpacking reports back through the progress handler, which puts the
 * percentage on the button itself.
 */
#include "../platform/files.h"
#include "../platform/shell.h"
#include "main_window.h"
#include "payload/payload.h"
#include "product.h"
#include "routines.h"

// A click on the install button inside a pause of a run finds this set.
static bool run_under_way = false;

static void set_busy(bool busy) {
  set_disabled(编辑框_本地目录, busy);
  set_disabled(按钮_浏览, busy);
  set_disabled(按钮_安装, busy);
  set_caption(按钮_安装, busy ? "安装中…" : "秒秒安装");
}

// Ends a run that has already disabled the controls. The licence and drive checks return without
// it, because set_busy(true) has not run by then.
static void fail(const Text& message) {
  message_box(message, mb_ok);
  set_busy(false);
}

static int create_first_shortcut(const Text& folder) {
  return create_shortcut(special_folder_path(folder_desktop) + "\\" PRODUCT_NAME,
                         folder + "\\" PROGRAM_FILE, "Veltrane，Sorvik云写作", Text(), folder);
}

static void create_second_shortcut(const Text& folder) {
  create_shortcut(special_folder_path(folder_desktop) + "\\Tessaline",
                  folder + "\\" SECOND_PROGRAM_FILE, "Tessaline", Text(), folder);
}

static void install() {
  Text folder = content(编辑框_本地目录);
  if (!checked(选择框_许可协议)) {
    message_box("您还没有阅读过许可协议", mb_ok);
    return;
  }
  // Three bytes make the drive root: "D:\Soft" gives "D:\".
  Text root = text_left(folder, 3);
  if (!probe_drive_writable(root)) {
    message_box("磁盘<" + root + ">不存在", mb_icon_exclamation, "磁盘不存在");
    return;
  }
  set_busy(true);
  // An existing folder is installed over only when an earlier run recorded
  // it: installing again, or again after a failed unpacking.
  if (create_directory(folder) != 1 &&
      !(folder_exists(folder) && is_recorded_folder(PRODUCT_NAME, folder)))
    return fail("创建软件目录失败");
  // Recorded before anything is unpacked, so that after a later failure the next run finds the
  // existing folder recorded and may install into it.
  write_uninstall_entry(PRODUCT_NAME, folder, folder + "\\" PROGRAM_FILE,
                        folder + "\\" UNINSTALLER_FILE, "3.0",
                        "Veltrane官网（" PRODUCT_WEB_ADDRESS "）", PRODUCT_WEB_ADDRESS);
  const Text failed = "安装失败，可能被电脑安全软件拦截，您可以重新打开试试。";
  Text archive = folder + "\\Veltrane.zip";
  // The size is the distance between the two linked symbols; the archive is not copied.
  ByteView bytes = {embedded_archive, (size_t)(embedded_archive_end - embedded_archive)};
  if (write_file(archive, bytes) != 1) return fail(failed);
  delay_with_events(100);
  if (zip_extract(ZIP压缩1, archive, folder) != 1) return fail(failed);
  delay_with_events(100);
  delete_file(archive);
  if (create_first_shortcut(folder) == 1) {
    create_second_shortcut(folder);
  } else {
    // A missing shortcut does not fail the installation: after this message both are tried once
    // more, their results unread, and the run goes on.
    message_box("快捷方式创建失败。。。请自己手动创建。", mb_ok);
    create_first_shortcut(folder);
    create_second_shortcut(folder);
  }
  message_box("安装成功！", mb_ok);
  set_busy(false);
  if (message_box("是否运行‘VeltraneSorvik版’？", mb_yes_no | mb_icon_question) == box_yes)
    shell_execute(folder + "\\" PROGRAM_FILE);
  window_close();  // carried out once the hold below is let go
}

void on_install_clicked() {
  if (run_under_way) return;
  run_under_way = true;
  window_hold_close(true);
  install();
  window_hold_close(false);
  run_under_way = false;
}

void on_extract_progress(int percent) {
  set_caption(按钮_安装, to_text(percent) + "%");
  unit_refresh(按钮_安装);
}
