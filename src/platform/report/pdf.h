#pragma once
// Our own PDF writer: PDF 1.4, uncompressed, the standard fonts in WinAnsiEncoding
// with their widths, pictures as plain RGB images. It draws the lines laid out by
// the page model, stretched where the standard font's width differs from the
// screen font's, so the file matches print and preview line for line.
#include "platform/report/report.h"

#include <QByteArray>

namespace varnelo::report {

struct PdfInfo {
    QString title;
    QString subject;
    QString author = QStringLiteral("Varnelo");
    QString creator = QStringLiteral("Varnelo");
};

// The standard font that stands for a design font ("Helvetica-Bold", "Times-Italic", …).
QByteArray standardFont(const Font& font);
// Widths (thousandths of an em) of the codes 32 to 255 of a standard font in WinAnsiEncoding.
QList<int> standardWidths(const QByteArray& baseFont);

// The whole file.
QByteArray pdfDocument(const PreparedReport& report, const PdfInfo& info);
// Written whole or not at all; the cause of a failure goes to *error.
bool writePdf(const PreparedReport& report, const QString& path, const PdfInfo& info,
              QString* error = nullptr);
// writePdf that reports a failure to the user itself, in an error message.
bool exportPdf(const PreparedReport& report, const QString& path, const PdfInfo& info);

} // namespace varnelo::report
