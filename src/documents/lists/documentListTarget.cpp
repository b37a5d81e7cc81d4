/*
 * Links the document lists to the document window of a kind, which is found by its form name. Each
 * helper returns empty or does nothing when that window is missing.
 */
#include "documents/lists/documentListTarget.h"

#include "common/text.h"
#include "documents/documentRecord.h"
#include "documents/frmDocumento.h"
#include "platform/registry.h"

namespace varnelo::documents {

TfrmDocumento* documentWindow(const DocumentType& tipo)
{
    return forms::get<TfrmDocumento>(QString::fromLatin1(tipo.formName));
}

QString archivioAperto(const DocumentType& tipo)
{
    const TfrmDocumento* w = documentWindow(tipo);
    return w ? text::trim(w->lblFile->text()) : QString();
}

void caricaNelDocumento(const DocumentType& tipo, const QByteArray& record, qint64 position)
{
    TfrmDocumento* w = documentWindow(tipo);
    // A load also needs a record of exactly kRecordSize bytes.
    if (!w || record.size() != kRecordSize)
        return;
    w->CaricaDocumento(record, position);
}

} // namespace varnelo::documents
