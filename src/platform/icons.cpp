/*
 * Keeps an icon theme in use and picks icons by a list of names, trying each plain name and then
 * its symbolic variant before falling back to a standard style icon.
 */
#include "platform/icons.h"

#include <QApplication>

void initIconTheme()
{
    const QString name = QIcon::themeName();
    // An empty name or the bare base theme counts as no theme at all.
    if (name.isEmpty() || name == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
}

QIcon themeIcon(std::initializer_list<const char *> names, QStyle::StandardPixmap fallback)
{
    for (const char *name : names) {
        const QString n = QString::fromLatin1(name);
        if (QIcon::hasThemeIcon(n))
            return QIcon::fromTheme(n);
        const QString symbolic = n + QStringLiteral("-symbolic");
        if (QIcon::hasThemeIcon(symbolic))
            return QIcon::fromTheme(symbolic);
    }
    return QApplication::style()->standardIcon(fallback);
}
