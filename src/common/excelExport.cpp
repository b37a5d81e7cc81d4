#include "common/excelExport.h"

#include "platform/atomicFile.h"
#include "common/searchWindow.h"
#include "common/stringGrid.h"
#include "common/text.h"
#include "platform/cp1252.h"
#include "platform/misc.h"
#include "platform/services.h"

#include <QAbstractItemModel>
#include <QBuffer>
#include <QWidget>
#include <cstring>

namespace varnelo {

const QString kExcelFirstQuestion = QStringLiteral(
    "L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di schede "
    "presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
const QString kExcelSecondQuestion = QStringLiteral(
    "Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?");
const QString kExcelWriteError = QStringLiteral(
    "Attenzione: il sistema non permette di esportare i dati.\n\r\n\rAccertarsi che il file di Excel non sia "
    "già aperto.");

QString excelEscape(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        switch (c.unicode()) {
        case u'&': out += QLatin1String("&amp;"); continue;
        case u'<': out += QLatin1String("&lt;"); continue;
        case u'>': out += QLatin1String("&gt;"); continue;
        default: break;
        }
        if (cp1252::byteOf(c) >= 0) {
            out += c;
            continue;
        }
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, value.at(i + 1));
            ++i;
        }
        out += QLatin1String("&#") + QString::number(quint32(code)) + QLatin1Char(';');
    }
    return out;
}

namespace {

// The cell text trimmed as text::trim trims it, without a copy.
QStringView trimmedView(const QString& s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s.at(b).unicode() <= 32)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 32)
        --e;
    return QStringView(s).sliced(b, e - b);
}

// Escapes and encodes in one pass, straight into the buffer: the file of a large
// archive is tens of megabytes.
void appendEscaped(QByteArray& out, QStringView value)
{
    const qsizetype n = value.size();
    const qsizetype start = out.size();
    // At most eight bytes per unit ("&#65533;"); a surrogate pair takes ten for two.
    out.resize(start + 8 * n);
    char* p = out.data() + start;
    auto put = [&p](const char* s, int len) {
        std::memcpy(p, s, size_t(len));
        p += len;
    };
    const QChar* chars = value.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = chars[i].unicode();
        if (u < 0x80) {
            switch (u) {
            case u'&': put("&amp;", 5); break;
            case u'<': put("&lt;", 4); break;
            case u'>': put("&gt;", 4); break;
            default: *p++ = char(u); break;
            }
            continue;
        }
        const int b = cp1252::byteOf(chars[i]);
        if (b >= 0) {
            *p++ = char(b);
            continue;
        }
        char32_t code = u;
        if (chars[i].isHighSurrogate() && i + 1 < n && chars[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(chars[i], chars[i + 1]);
            ++i;
        }
        const QByteArray ref = "&#" + QByteArray::number(quint32(code)) + ';';
        put(ref.constData(), int(ref.size()));
    }
    out.resize(p - out.constData());
}

} // namespace

bool writeExcel(QIODevice& device, const QString& sheetName, const QList<ExcelColumn>& columns,
                const QList<QStringList>& rows, int firstColumn)
{
    // Written in chunks of about a megabyte: a large archive never sits in memory twice.
    constexpr qsizetype kChunk = 1 << 20;
    QByteArray out;
    // The buffer grows to a chunk only when the export is that large: a short list
    // does not take a megabyte (the capacity is kept from one chunk to the next).
    out.reserve(64 * 1024);
    bool ok = true;
    auto flush = [&] {
        if (ok && !out.isEmpty())
            ok = device.write(out) == out.size();
        out.resize(0);
    };
    out.append("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
               "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" xmlns=\"http://www.w3.org/TR/REC-html40\">"
               "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
               // Data cells are text: LibreOffice keeps "00184" and never evaluates "=..." as a formula.
               "<style>td.s{mso-number-format:\"\\@\";}</style>"
               "<!--[if gte mso 9]><xml>"
               "<x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet><x:Name>");
    appendEscaped(out, sheetName);
    out.append("</x:Name><x:WorksheetOptions><x:Selected/><x:Panes><x:Pane><x:Number>1</x:Number>"
               "<x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes><x:ProtectContents>False</x:ProtectContents>"
               "<x:ProtectObjects>False</x:ProtectObjects><x:ProtectScenarios>False</x:ProtectScenarios>"
               "</x:WorksheetOptions></x:ExcelWorksheet></x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]-->"
               "</head><body><table x:str><tr>");
    for (const ExcelColumn& c : columns) {
        out.append("<td style=\"text-align: left; font-weight: bold;\" width=");
        out.append(QByteArray::number(c.width));
        out.append('>');
        appendEscaped(out, c.title);
        out.append("</td>");
    }
    out.append("</tr>");
    // Two marks of a text cell: the class for the Office programs, sdnum (text format
    // "@") for LibreOffice, whose HTML import ignores the class and would otherwise
    // turn "00184" into 184 and run "=1+1" as a formula.
    static const QByteArray left("<td class=\"s\" sdnum=\"1040;0;@\" style=\"text-align: left;\">");
    static const QByteArray right("<td class=\"s\" sdnum=\"1040;0;@\" style=\"text-align: right;\">");
    for (const QStringList& row : rows) {
        out.append("<tr>");
        for (qsizetype i = 0; i < columns.size(); ++i) {
            out.append(columns[i].rightAligned ? right : left);
            if (firstColumn + i < row.size())
                appendEscaped(out, trimmedView(row[firstColumn + i]));
            out.append("</td>");
        }
        out.append("</tr>");
        if (out.size() >= kChunk)
            flush();
    }
    out.append("</table></body></html>");
    flush();
    return ok;
}

QByteArray buildExcel(const QString& sheetName, const QList<ExcelColumn>& columns,
                      const QList<QStringList>& rows)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeExcel(buffer, sheetName, columns, rows);
    return buffer.data();
}

QList<QStringList> gridRows(const QAbstractItemModel& grid, int columnCount)
{
    if (auto* strings = qobject_cast<const StringGridModel*>(&grid)) {
        QList<QStringList> rows;
        rows.reserve(strings->rowCount());
        for (const QStringList& r : strings->rows())
            rows << r.mid(1, columnCount);
        return rows;
    }
    QList<QStringList> rows;
    rows.reserve(grid.rowCount());
    for (int r = 0; r < grid.rowCount(); ++r) {
        QStringList row;
        row.reserve(columnCount);
        for (int c = 1; c <= columnCount; ++c)
            row << grid.data(grid.index(r, c), Qt::DisplayRole).toString();
        rows << row;
    }
    return rows;
}

namespace {

ExcelOutcome runExport(const ExcelExport& exp, const QList<QStringList>& rows, QWidget* window, int firstColumn,
                       bool sourceFailed)
{
    auto& msg = services::messages();
    const QString question = exp.firstQuestion.isEmpty() ? kExcelFirstQuestion : exp.firstQuestion;
    if (!msg.question(MsgKind::Confirmation, question))
        return ExcelOutcome::Declined;
    // Rows of an archive that could not be read are not the archive: writing them
    // would replace a good file with empty or partial rows and call it a success.
    if (sourceFailed) {
        msg.notice(MsgKind::Warning, kArchiveAccessError);
        return ExcelOutcome::SourceFailed;
    }
    const QString path = programFile(exp.fileName);
    const bool written = writeFileAtomically(path, [&](QIODevice& file) {
        return writeExcel(file, exp.sheetName, exp.columns, rows, firstColumn);
    });
    if (!written) {
        msg.plain(kExcelWriteError);
        return ExcelOutcome::Failed;
    }
    if (!msg.question(MsgKind::Confirmation, kExcelSecondQuestion))
        return ExcelOutcome::Written;
    TMisc::Open(QLatin1Char('"') + path + QLatin1Char('"'));
    if (exp.closeAfterOpen && window)
        window->close();
    return ExcelOutcome::Opened;
}

} // namespace

ExcelOutcome TEsportaExcel(const ExcelExport& exp, const StringGridModel& grid, QWidget* window)
{
    return runExport(exp, grid.rows(), window, 1, grid.sourceFailed());
}

ExcelOutcome TEsportaExcel(const ExcelExport& exp, const QList<QStringList>& rows, QWidget* window,
                           int firstColumn)
{
    return runExport(exp, rows, window, firstColumn, false);
}

} // namespace varnelo
