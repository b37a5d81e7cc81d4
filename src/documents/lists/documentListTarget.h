#pragma once
// What the document lists and searches share: the year archive open in the document
// window of their kind, and the load of one chosen record into that window.
#include "documents/documentType.h"

#include <QByteArray>
#include <QString>

namespace varnelo {

class TfrmDocumento;

namespace documents {

// The start-up instance of the document window of a kind (frmFatture, frmPreventivi);
// nullptr when it is not there.
TfrmDocumento* documentWindow(const DocumentType& tipo);

// The trimmed lblFile of that window: the archive of the year it has open.
QString archivioAperto(const DocumentType& tipo);

// The record, decoded whole, into the document window of its kind, with its 1-based
// number into lblPosizione. A record of the wrong size loads nothing.
void caricaNelDocumento(const DocumentType& tipo, const QByteArray& record, qint64 position);

} // namespace documents
} // namespace varnelo
