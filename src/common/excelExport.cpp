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

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The bytes of the characters below 256 that go into the file as they are: ASCII
// other than & < >, and the Latin-1 range A0..FF, which Windows-1252 shares.
constexpr std::array<bool, 256> kVerbatim = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[c] = (c < 0x80 || c >= 0xA0) && c != '&' && c != '<' && c != '>';
    return t;
}();

// At most eight bytes per unit ("&#65533;"); a surrogate pair takes ten for two.
constexpr qsizetype kMaxBytesPerUnit = 8;

char* put(char* p, const char* s, size_t n)
{
    std::memcpy(p, s, n);
    return p + n;
}

// One unit (or a surrogate pair) at value[i]: its byte, entity or numeric reference.
// Returns the end of what was written; i moves past what was read.
char* putUnit(char* p, const char16_t* value, qsizetype n, qsizetype& i)
{
    const char16_t u = value[i++];
    if (u < 0x100 && kVerbatim[u]) {
        *p++ = char(u);
        return p;
    }
    switch (u) {
    case u'&': return put(p, "&amp;", 5);
    case u'<': return put(p, "&lt;", 4);
    case u'>': return put(p, "&gt;", 4);
    default: break;
    }
    const int b = cp1252::byteOf(QChar(u));
    if (b >= 0) {
        *p++ = char(b);
        return p;
    }
    char32_t code = u;
    if (QChar::isHighSurrogate(u) && i < n && QChar::isLowSurrogate(value[i]))
        code = QChar::surrogateToUcs4(u, value[i++]);
    char digits[8];
    int d = 0;
    do {
        digits[d++] = char('0' + code % 10);
        code /= 10;
    } while (code);
    *p++ = '&';
    *p++ = '#';
    while (d)
        *p++ = digits[--d];
    *p++ = ';';
    return p;
}

// Escapes and encodes in one pass, straight into the buffer, which has room for
// kMaxBytesPerUnit bytes per unit of the value; returns the end. The texts of a large
// archive are tens of megabytes, nearly all of it plain ASCII, which is narrowed
// sixteen units at a time.
char* putEscaped(char* p, QStringView value)
{
    const char16_t* s = value.utf16();
    const qsizetype n = value.size();
    qsizetype i = 0;
    while (i < n) {
#if defined(__SSE2__)
        const __m128i highBits = _mm_set1_epi16(short(0xFF80));
        const __m128i zero = _mm_setzero_si128();
        const __m128i amp = _mm_set1_epi8('&');
        const __m128i lt = _mm_set1_epi8('<');
        const __m128i gt = _mm_set1_epi8('>');
        // Sixteen units at a time, narrowed, when all are ASCII and none is & < >.
        auto special = [&](__m128i bytes) {
            return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, amp), _mm_cmpeq_epi8(bytes, lt)),
                                                  _mm_cmpeq_epi8(bytes, gt)));
        };
        for (; i + 16 <= n; i += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 8));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(_mm_or_si128(a, b), highBits), zero)) != 0xFFFF)
                break;
            const __m128i bytes = _mm_packus_epi16(a, b);
            if (special(bytes))
                break;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), bytes);
            p += 16;
        }
        if (i + 8 <= n) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            const __m128i bytes = _mm_packus_epi16(a, a);
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(a, highBits), zero)) == 0xFFFF && !special(bytes)) {
                _mm_storel_epi64(reinterpret_cast<__m128i*>(p), bytes);
                p += 8;
                i += 8;
                continue;
            }
        }
#endif
        // The rest, and a block that holds anything else, unit by unit.
        const qsizetype stop = std::min(n, i + 8);
        while (i < stop)
            p = putUnit(p, s, n, i);
    }
    return p;
}

// The file's bytes as they are built: written to the device a chunk of about a
// megabyte at a time, so a large archive never sits in memory twice. The buffer grows
// to a chunk only when the export is that large (a short list does not take a
// megabyte), and keeps its size from one chunk to the next.
class ChunkWriter {
public:
    explicit ChunkWriter(QIODevice& device)
        : m_device(device)
        , m_bytes(64 * 1024, Qt::Uninitialized)
    {
    }

    // Room for n more bytes at the end; write there and hand the end to done().
    char* room(qsizetype n)
    {
        if (m_used + n > m_bytes.size())
            m_bytes.resize(std::max(m_used + n, 2 * m_bytes.size()));
        return m_bytes.data() + m_used;
    }
    void done(char* end) { m_used = end - m_bytes.constData(); }

    void append(const char* s, size_t n) { done(put(room(qsizetype(n)), s, n)); }
    template <size_t N>
    void append(const char (&s)[N])
    {
        append(s, N - 1);
    }
    void append(const QByteArray& s) { append(s.constData(), size_t(s.size())); }
    void appendEscaped(QStringView value) { done(putEscaped(room(kMaxBytesPerUnit * value.size()), value)); }

    qsizetype size() const { return m_used; }
    // False once a write has failed; nothing more is written then.
    bool flush()
    {
        if (m_ok && m_used > 0)
            m_ok = m_device.write(m_bytes.constData(), m_used) == m_used;
        m_used = 0;
        return m_ok;
    }

private:
    QIODevice& m_device;
    QByteArray m_bytes;
    qsizetype m_used = 0;
    bool m_ok = true;
};

} // namespace

bool writeExcel(QIODevice& device, const QString& sheetName, const QList<ExcelColumn>& columns,
                const QList<QStringList>& rows, int firstColumn)
{
    constexpr qsizetype kChunk = 1 << 20;
    ChunkWriter out(device);
    out.append("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
               "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" xmlns=\"http://www.w3.org/TR/REC-html40\">"
               "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
               // Data cells are text: LibreOffice keeps "00184" and never evaluates "=..." as a formula.
               "<style>td.s{mso-number-format:\"\\@\";}</style>"
               "<!--[if gte mso 9]><xml>"
               "<x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet><x:Name>");
    out.appendEscaped(sheetName);
    out.append("</x:Name><x:WorksheetOptions><x:Selected/><x:Panes><x:Pane><x:Number>1</x:Number>"
               "<x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes><x:ProtectContents>False</x:ProtectContents>"
               "<x:ProtectObjects>False</x:ProtectObjects><x:ProtectScenarios>False</x:ProtectScenarios>"
               "</x:WorksheetOptions></x:ExcelWorksheet></x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]-->"
               "</head><body><table x:str><tr>");
    for (const ExcelColumn& c : columns) {
        out.append("<td style=\"text-align: left; font-weight: bold;\" width=");
        out.append(QByteArray::number(c.width));
        out.append(">");
        out.appendEscaped(c.title);
        out.append("</td>");
    }
    out.append("</tr>");
    // Two marks of a text cell: the class for the Office programs, sdnum (text format
    // "@") for LibreOffice, whose HTML import ignores the class and would otherwise
    // turn "00184" into 184 and run "=1+1" as a formula.
    static constexpr char left[] = "<td class=\"s\" sdnum=\"1040;0;@\" style=\"text-align: left;\">";
    static constexpr char right[] = "<td class=\"s\" sdnum=\"1040;0;@\" style=\"text-align: right;\">";
    static_assert(sizeof left <= sizeof right);
    constexpr qsizetype kCellFrame = qsizetype(sizeof right - 1) + 5; // start tag and "</td>"
    const qsizetype columnCount = columns.size();
    std::vector<QStringView> cells(static_cast<size_t>(columnCount));
    for (const QStringList& row : rows) {
        // One reservation for the whole row, then its bytes straight into the buffer.
        qsizetype units = 0;
        for (qsizetype i = 0; i < columnCount; ++i) {
            cells[size_t(i)] = firstColumn + i < row.size() ? trimmedView(row[firstColumn + i]) : QStringView();
            units += cells[size_t(i)].size();
        }
        char* p = out.room(9 + columnCount * kCellFrame + kMaxBytesPerUnit * units);
        p = put(p, "<tr>", 4);
        for (qsizetype i = 0; i < columnCount; ++i) {
            p = columns[i].rightAligned ? put(p, right, sizeof right - 1) : put(p, left, sizeof left - 1);
            p = putEscaped(p, cells[size_t(i)]);
            p = put(p, "</td>", 5);
        }
        out.done(put(p, "</tr>", 5));
        if (out.size() >= kChunk && !out.flush())
            return false;
    }
    out.append("</table></body></html>");
    return out.flush();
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

// The rows are a copy (shared, not duplicated) that holds still while the second question
// is open: the file is made from them again should it have to be written anew.
ExcelOutcome runExport(const ExcelExport& exp, const QList<QStringList> rows, QWidget* window, int firstColumn,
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
    const auto write = [&](QIODevice& file) { return writeExcel(file, exp.sheetName, exp.columns, rows, firstColumn); };
    if (!writeFileAtomically(path, write, AtALink::Replace)) {
        msg.plain(kExcelWriteError);
        return ExcelOutcome::Failed;
    }
    if (!msg.question(MsgKind::Confirmation, kExcelSecondQuestion))
        return ExcelOutcome::Written;
    // A large archive's file is not kept in memory beside its rows: it is made again
    // from them, to compare and, when another workstation's export replaced it, to rewrite.
    if (!TMisc::OpenWritten(path, write)) {
        msg.plain(kExcelWriteError);
        return ExcelOutcome::Failed;
    }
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
