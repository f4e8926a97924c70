"""The installer's main window as the tests name it: its title, its units by
control id (a unit's place in the layout, counted from 1) and the buttons of
its message boxes and of the folder picker."""

TITLE = "Veltrane4.0Sorvik版安装文件"

# The ZIP unit has no window.
COUNTER, ZIP, NOTES, LICENCE_BOX, LICENCE, FOLDER, BROWSE, FOLDER_LABEL, INSTALL = range(1, 10)

IDOK, IDCANCEL, IDYES, IDNO = 1, 2, 6, 7
