// The product's names. One part of the installer writes them and another
// reads them back, and the uninstaller looks for the same entry, so each is
// spelled here once. They are literals, to be joined at compile time.
#pragma once

// The product folder, the name of the uninstall entry and of the first
// desktop shortcut.
#define PRODUCT_NAME "VeltraneSorvik版"

// File names of what the archive unpacks into the install folder, as the
// process list shows the programs.
#define PROGRAM_FILE "Veltrane.exe"
#define SECOND_PROGRAM_FILE "Tessaline.exe"
#define UNINSTALLER_FILE "卸载.exe"
