#include "platform/settings.h"

#include <QSettings>
#include <QStringList>

namespace {
QSettings &store()
{
    // One store for the whole program: QSettings caches, and sharing one object keeps reads cheap.
    static QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Marquill"),
                       QStringLiteral("Marquill"));
    return s;
}

QString fullKey(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}
} // namespace

QString Settings::get(const QString &section, const QString &key,
                      const QString &defaultValue) const
{
    const QVariant v = store().value(fullKey(section, key));
    if (!v.isValid())
        return defaultValue;
    // An INI value with an unquoted comma reads back as a list (a hand-edited file); keep it whole.
    if (v.userType() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

void Settings::save(const QString &section, const QString &key, const QString &value)
{
    store().setValue(fullKey(section, key), value);
    store().sync();
}

QString Settings::get(const SettingKey &k) const
{
    return get(QLatin1String(k.section), QLatin1String(k.key), QString::fromUtf8(k.defaultValue));
}

void Settings::save(const SettingKey &k, const QString &value)
{
    save(QLatin1String(k.section), QLatin1String(k.key), value);
}

QString Settings::fileName()
{
    return store().fileName();
}
