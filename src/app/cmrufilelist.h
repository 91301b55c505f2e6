#pragma once
// The recent files list of the File menu: page paths in recency order (entry 1 the most
// recent), stored in the registry as "MaxCount", "Count" and "File1".."FileN".

#include <QString>
#include <QStringList>

class cRegistry;

class cMRUFileList
{
public:
    // The capacity; 0 until set. Changing it keeps the entries that still fit. The count is
    // left as it is, so it may exceed the capacity: entries past the capacity then read as
    // empty and are never stored. A negative capacity counts as 0.
    int MaxFileCount() const { return m_maxCount; }
    void setMaxFileCount(int count);

    // Entries in use, 0 to the capacity (more after the capacity shrank, see above).
    int FileCount() const { return m_count; }
    // Entry i (1-based); empty when i is outside 1 to the capacity.
    QString file(int i) const;
    // Whether entry i is not empty (the file system is not consulted).
    bool FileExists(int i) const;
    // The menu text for entry i: "&i)  " and the path, abbreviated to its last 32 or so
    // characters at a "/" when longer. Empty when i is outside 1 to the capacity.
    QString MenuCaption(int i) const;

    // Puts path at the top. A path already listed (compared exactly: on Linux two names that
    // differ in letter case are two files) moves up instead of being listed twice; otherwise
    // the oldest entry drops out when the list is full. Does nothing when the capacity is 0.
    void AddFile(const QString &path);

    // Write / read the stored form under registry's hive and section key; both use the
    // object's ValueKey, ValueType and Default for their own reads and writes. Neither ever
    // raises: false means a registry operation failed. Load gives true with nothing loaded
    // when the key does not exist, and reads a damaged stored form as far as it makes sense.
    bool Save(cRegistry &registry) const;
    bool Load(cRegistry &registry);

    // The highest capacity Load accepts from the store: the program itself stores 4, and a
    // damaged value must not make Load allocate or read without bound.
    static constexpr int MaxStoredCount = 256;

private:
    int inUse() const { return qMin(m_count, m_maxCount); }

    int m_maxCount = 0;
    int m_count = 0;
    QStringList m_files; // m_files[i - 1] is entry i; always m_maxCount long
};
