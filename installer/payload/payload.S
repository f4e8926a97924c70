/* The payload, joined into the read-only data of the program as it lies. */
#define STR2(x) #x
#define STR(x) STR2(x)
#ifdef __MINGW32__
#define SYM(x) _##x
#else
#define SYM(x) x
#endif
        .section .rdata, "dr"
        .globl SYM(embedded_archive), SYM(embedded_archive_end)
        .globl SYM(license_text), SYM(update_notes)
        .balign 16
SYM(embedded_archive):
        .incbin STR(PAYLOAD_OUT/Veltrane.zip)
SYM(embedded_archive_end):
        .byte 0
SYM(license_text):
        .incbin STR(PAYLOAD_OUT/license.gbk)
        .byte 0
SYM(update_notes):
        .incbin STR(PAYLOAD_OUT/notes.gbk)
        .byte 0
