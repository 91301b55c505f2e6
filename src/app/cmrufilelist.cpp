#include "app/cmrufilelist.h"

#include "platform/cregistry.h"

#include <QMetaType>
#include <QVariant>

#include <algorithm>

namespace {

constexpr int CaptionLength = 32;

QString fileValueName(int i)
{
    return QStringLiteral("File") + QString::number(i);
}

// A stored number, or 0 when the value is missing or holds no number.
qlonglong storedNumber(cRegistry &registry, const QString &name)
{
    registry.setValueKey(name);
    bool ok = false;
    const qlonglong number = registry.Value().toLongLong(&ok);
    return ok ? number : 0;
}

} // namespace

void cMRUFileList::setMaxFileCount(int count)
{
    count = qMax(count, 0);
    if (count == m_maxCount)
        return;
    m_maxCount = count;
    m_files.resize(count);
}

QString cMRUFileList::file(int i) const
{
    if (i < 1 || i > m_maxCount)
        return {};
    return m_files.at(i - 1);
}

bool cMRUFileList::FileExists(int i) const
{
    return !file(i).isEmpty();
}

QString cMRUFileList::MenuCaption(int i) const
{
    if (i < 1 || i > m_maxCount)
        return {};
    const QString s = m_files.at(i - 1);
    const qsizetype length = s.size();
    QString display = s;
    if (length > CaptionLength) {
        // A separator is "near" when the text from it on, separator included, is at most 33
        // characters long; the first near one gives the shortest tail that still fits.
        qsizetype firstNear = -1;
        bool anyFar = false;
        for (qsizetype p = s.indexOf(u'/'); p >= 0; p = s.indexOf(u'/', p + 1)) {
            if (length - (p + 1) <= CaptionLength) {
                firstNear = p;
                break;
            }
            anyFar = true;
        }
        if (anyFar) {
            // Only far separators: the tail cannot be made short, so cut at the first one.
            const qsizetype cut = firstNear >= 0 ? firstNear : s.indexOf(u'/');
            display = QStringLiteral("...") + s.mid(cut);
        }
    }
    return u'&' + QString::number(i) + QStringLiteral(")  ") + display;
}

void cMRUFileList::AddFile(const QString &path)
{
    if (m_maxCount == 0)
        return;
    int slot = 0;
    const int used = inUse();
    for (int k = 1; k <= used; ++k) {
        if (m_files.at(k - 1) == path) {
            slot = k;
            break;
        }
    }
    if (slot == 0) {
        if (m_count < m_maxCount)
            ++m_count;
        // After the capacity shrank the count may lie past the array: fill the last slot.
        slot = inUse();
    }
    for (int j = slot - 1; j >= 1; --j)
        m_files[j] = m_files.at(j - 1);
    m_files[0] = path;
}

bool cMRUFileList::Save(cRegistry &registry) const
{
    try {
        // Entries past the capacity are not held, so the stored count says what is stored.
        const int count = inUse();
        registry.setValueType(RegDword);
        registry.setValueKey(QStringLiteral("MaxCount"));
        registry.setValue(m_maxCount);
        registry.setValueKey(QStringLiteral("Count"));
        registry.setValue(count);
        registry.setValueType(RegSz);
        for (int i = 1; i <= count; ++i) {
            registry.setValueKey(fileValueName(i));
            registry.setValue(m_files.at(i - 1));
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool cMRUFileList::Load(cRegistry &registry)
{
    try {
        registry.setValueKey(QStringLiteral("MaxCount"));
        if (!registry.KeyExists())
            return true;
        // A missing value must read as nothing, whatever default the caller left set.
        registry.setDefault(QVariant());
        const qlonglong maxCount = storedNumber(registry, QStringLiteral("MaxCount"));
        setMaxFileCount(int(std::clamp<qlonglong>(maxCount, 0, MaxStoredCount)));
        if (m_maxCount > 0) {
            const qlonglong count = storedNumber(registry, QStringLiteral("Count"));
            m_count = int(std::clamp<qlonglong>(count, 0, m_maxCount));
            for (int i = 1; i <= m_count; ++i) {
                registry.setValueKey(fileValueName(i));
                const QVariant value = registry.Value();
                // Missing or not text: the entry stays empty and is skipped by the menu.
                m_files[i - 1] =
                    value.typeId() == QMetaType::QString ? value.toString() : QString();
            }
            for (int i = m_count + 1; i <= m_maxCount; ++i)
                m_files[i - 1].clear();
        }
        return true;
    } catch (...) {
        return false;
    }
}
