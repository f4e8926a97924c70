// Stand-ins for the constants the real build joins in: a small archive (an
// empty ZIP: its end record alone) and two short documents.
#include "installer/payload/payload.h"

asm(".section .rodata\n"
    ".globl embedded_archive\n"
    ".globl embedded_archive_end\n"
    "embedded_archive:\n"
    ".ascii \"PK\\005\\006\"\n"
    ".fill 18, 1, 0\n"
    "embedded_archive_end:\n"
    ".byte 0\n"
    ".previous\n");

extern "C" {
const char license_text[] = "Veltrane安装许可协议\r\n欢迎您使用Veltrane写作软件。\r\nSorvik";
const char update_notes[] = "Veltrane4.0更新说明\r\n1. 全新的写作界面。\r\n2. 新增云同步功能。";
}
