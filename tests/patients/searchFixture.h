#pragma once
// An archive of patient cards written field by field, for the search, picker and
// export tests.
#include "common/record.h"
#include "../support/tools.h"
#include "patients/patientRecord.h"
#include "platform/cp1252.h"

#include <QFile>
#include <csignal>
#include <sys/resource.h>
#include <QHash>
#include <QList>
#include <QString>

namespace varnelo::testing {

using CardFields = QHash<QString, QString>;

inline QByteArray cardBytes(const CardFields& fields)
{
    Record r(patients::schedaLayout());
    for (auto it = fields.begin(); it != fields.end(); ++it)
        r.set(it.key(), it.value());
    return r.bytes();
}

// Stores a field exactly as given, blanks included (cards written by older versions).
inline void pokeRaw(QByteArray& card, const QString& field, const QString& value)
{
    const RecordLayout& l = patients::schedaLayout();
    const QByteArray b = cp1252::encode(value);
    const int at = l.offset(field);
    card[at] = char(b.size());
    card.replace(at + 1, b.size(), b);
}

inline bool writeCards(const QString& path, const QList<QByteArray>& cards)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const QByteArray& c : cards)
        f.write(c);
    return true;
}

} // namespace varnelo::testing
