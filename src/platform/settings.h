#pragma once
// The per-user settings store: application "Marquill", sections "Settings" and "Custom",
// string values only, compared exactly. Every key the program uses is listed in SettingKeys
// with its section and default, so no key is spelled twice in the code.

#include <QString>

struct SettingKey
{
    const char *section;
    const char *key;
    const char *defaultValue;
};

namespace SettingKeys {
// Section "Settings"
inline constexpr SettingKey WorkDir{"Settings", "WorkDir", ""};
inline constexpr SettingKey wWorkDir{"Settings", "wWorkDir", ""};
inline constexpr SettingKey ToolOpen{"Settings", "ToolOpen", "Yes"};
inline constexpr SettingKey FormOpen{"Settings", "FormOpen", "No"};
inline constexpr SettingKey ColorOpen{"Settings", "ColorOpen", "No"};
inline constexpr SettingKey AutoSave{"Settings", "AutoSave", "OFF"};
inline constexpr SettingKey fShow{"Settings", "fShow", "YES"};
inline constexpr SettingKey sLast{"Settings", "sLast", ""};
inline constexpr SettingKey UseHK{"Settings", "UseHK", "0"};
inline constexpr SettingKey SpellSet{"Settings", "SpellSet", "B"};
inline constexpr SettingKey Browser{"Settings", "Browser", ""};
inline constexpr SettingKey ColorTop{"Settings", "ColorTop", "2250"};
inline constexpr SettingKey ColorLeft{"Settings", "ColorLeft", "5655"};
inline constexpr SettingKey FormTop{"Settings", "FormTop", "1125"};
inline constexpr SettingKey FormLeft{"Settings", "FormLeft", "5880"};
inline constexpr SettingKey JavaDir{"Settings", "JavaDir", ""}; // empty: userDir()
inline constexpr SettingKey SuggUse{"Settings", "SuggUse", "0"};
inline constexpr SettingKey SuggFoc{"Settings", "SuggFoc", "1"};
inline constexpr SettingKey chsize{"Settings", "chsize", "Small"};
inline constexpr SettingKey ToolTop{"Settings", "ToolTop", ""};
inline constexpr SettingKey ToolLeft{"Settings", "ToolLeft", ""};
// Colour scheme: the level and the four element colours (tag, link, picture, script).
// Empty colour values mean "use the built-in default for the current palette".
inline constexpr SettingKey STY{"Settings", "STY", "Basic "};
inline constexpr SettingKey cc1{"Settings", "cc1", ""};
inline constexpr SettingKey cc2{"Settings", "cc2", ""};
inline constexpr SettingKey cc3{"Settings", "cc3", ""};
inline constexpr SettingKey cc4{"Settings", "cc4", ""};
// Hot key texts "hk1" to "hk12": Enter, Space, F1 to F10 (empty: the key types as usual).
inline constexpr SettingKey hk[12]{
    {"Settings", "hk1", ""}, {"Settings", "hk2", ""},  {"Settings", "hk3", ""},
    {"Settings", "hk4", ""}, {"Settings", "hk5", ""},  {"Settings", "hk6", ""},
    {"Settings", "hk7", ""}, {"Settings", "hk8", ""},  {"Settings", "hk9", ""},
    {"Settings", "hk10", ""}, {"Settings", "hk11", ""}, {"Settings", "hk12", ""}};
// The maker's addresses used by the Help menu and the about box.
inline constexpr SettingKey HomePage{"Settings", "HomePage", "https://marquill.org/"};
inline constexpr SettingKey EmailAddress{"Settings", "EmailAddress", "feedback@marquill.org"};
// Section "Custom"
inline constexpr SettingKey Target{"Custom", "Target", "A"};
} // namespace SettingKeys

class Settings
{
public:
    // Reads a value; an absent key gives the default.
    QString get(const QString &section, const QString &key, const QString &defaultValue) const;
    // Writes a value and flushes it to disk at once.
    void save(const QString &section, const QString &key, const QString &value);

    QString get(const SettingKey &k) const;
    void save(const SettingKey &k, const QString &value);

    // The file that holds the store (for diagnostics and tests).
    static QString fileName();
};
