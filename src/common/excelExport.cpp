#include "common/excelExport.h"

#include "common/atomicFile.h"
#include "common/text.h"
#include "platform/cp1252.h"
#include "platform/misc.h"
#include "platform/services.h"

#include <QAbstractItemModel>
#include <QWidget>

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

QByteArray buildExcel(const QString& sheetName, const QList<ExcelColumn>& columns,
                      const QList<QStringList>& rows)
{
    QString s;
    s.reserve(1024 + rows.size() * columns.size() * 48);
    s += QLatin1String(
        "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
        "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" xmlns=\"http://www.w3.org/TR/REC-html40\">"
        "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
        // Data cells are text: LibreOffice keeps "00184" and never evaluates "=..." as a formula.
        "<style>td.s{mso-number-format:\"\\@\";}</style>"
        "<!--[if gte mso 9]><xml>"
        "<x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet><x:Name>");
    s += excelEscape(sheetName);
    s += QLatin1String(
        "</x:Name><x:WorksheetOptions><x:Selected/><x:Panes><x:Pane><x:Number>1</x:Number>"
        "<x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes><x:ProtectContents>False</x:ProtectContents>"
        "<x:ProtectObjects>False</x:ProtectObjects><x:ProtectScenarios>False</x:ProtectScenarios>"
        "</x:WorksheetOptions></x:ExcelWorksheet></x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]-->"
        "</head><body><table x:str><tr>");
    for (const ExcelColumn& c : columns) {
        s += QLatin1String("<td style=\"text-align: left; font-weight: bold;\" width=");
        s += QString::number(c.width);
        s += QLatin1Char('>');
        s += excelEscape(c.title);
        s += QLatin1String("</td>");
    }
    s += QLatin1String("</tr>");
    static const QLatin1String left("<td class=\"s\" style=\"text-align: left;\">");
    static const QLatin1String right("<td class=\"s\" style=\"text-align: right;\">");
    for (const QStringList& row : rows) {
        s += QLatin1String("<tr>");
        for (qsizetype i = 0; i < columns.size(); ++i) {
            s += columns[i].rightAligned ? right : left;
            if (i < row.size())
                s += excelEscape(text::trim(row[i]));
            s += QLatin1String("</td>");
        }
        s += QLatin1String("</tr>");
    }
    s += QLatin1String("</table></body></html>");
    return cp1252::encode(s);
}

QList<QStringList> gridRows(const QAbstractItemModel& grid, int columnCount)
{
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

ExcelOutcome TEsportaExcel(const ExcelExport& exp, const QList<QStringList>& rows, QWidget* window)
{
    auto& msg = services::messages();
    const QString question = exp.firstQuestion.isEmpty() ? kExcelFirstQuestion : exp.firstQuestion;
    if (!msg.question(MsgKind::Confirmation, question))
        return ExcelOutcome::Declined;
    const QString path = programFile(exp.fileName);
    if (!writeFileAtomically(path, buildExcel(exp.sheetName, exp.columns, rows))) {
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

} // namespace varnelo
