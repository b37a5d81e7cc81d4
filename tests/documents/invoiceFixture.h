#pragma once
// A year archive of stored documents written field by field, and the invoice and
// quote windows registered as at start-up, for the windows that read the archive
// open in them.
#include "../support/doubles.h"
#include "documents/documentRecord.h"
#include "documents/frmFatture.h"
#include "documents/frmPreventivi.h"
#include "platform/registry.h"

#include <QFile>
#include <QList>
#include <QPair>
#include <QtTest>

namespace varnelo::testing {

using Fields = QList<QPair<QString, QString>>;

inline QByteArray documento(const Fields& fields)
{
    Record r(documents::documentoLayout());
    for (const auto& [f, v] : fields)
        r.set(f, v);
    return r.bytes();
}

inline bool scriviArchivio(const QString& path, const QList<QByteArray>& records)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const QByteArray& r : records)
        if (f.write(r) != r.size())
            return false;
    return true;
}

inline QByteArray leggiTutto(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Both document windows with the year 2023 open: "2023.fat" and "2023.pre".
struct Archivi {
    TestEnv env;
    TfrmFatture fatture;
    TfrmPreventivi preventivi;

    Archivi()
    {
        forms::add("frmFatture", &fatture);
        forms::add("frmPreventivi", &preventivi);
        fatture.lblFile->setText(" " + fat() + " ");
        fatture.lblAnno->setText(" 2023 ");
        preventivi.lblFile->setText(pre());
    }
    ~Archivi() { forms::clear(); }

    QString fat() const { return env.file("2023.fat"); }
    QString pre() const { return env.file("2023.pre"); }
};

} // namespace varnelo::testing
