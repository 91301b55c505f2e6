#pragma once
// Icons from the desktop's icon theme, with the symbolic variants that current themes ship and a
// standard Qt icon when the theme has none.

#include <QIcon>
#include <QStyle>

#include <initializer_list>

// Makes sure an icon theme is in use: the desktop's, or Adwaita when the session names none.
void initIconTheme();
// The first of the names the theme has (each also tried with "-symbolic"), else the fallback.
QIcon themeIcon(std::initializer_list<const char *> names,
                QStyle::StandardPixmap fallback = QStyle::SP_FileIcon);
