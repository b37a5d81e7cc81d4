#pragma once
// The spreadsheet export every archive uses: a table of texts written as a
// one-line HTML document with the Office spreadsheet namespaces, in Windows-1252,
// into a ".xls" file of the program folder, then offered to the associated program.
// Each export only describes itself (file, sheet, columns, first question, whether
// its window closes after the file has been opened).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;
class QWidget;
class QAbstractItemModel;

namespace varnelo {

struct ExcelColumn {
    QString title;
    int width = 0;
    bool rightAligned = false;
};

struct ExcelExport {
    QString fileName;  // bare name, in the program folder
    QString sheetName;
    QList<ExcelColumn> columns;
    QString firstQuestion;    // defaults to the common question
    bool closeAfterOpen = false;
};

// The common first question and the texts every member shares.
extern const QString kExcelFirstQuestion;
extern const QString kExcelSecondQuestion;
extern const QString kExcelWriteError;

// The text of a value as it goes into a cell: & < > as entities, a character
// outside Windows-1252 as a numeric reference, the rest unchanged.
QString excelEscape(const QString& value);
// The whole file; each row holds one text per column (missing texts are empty).
// Data cells are trimmed here.
QByteArray buildExcel(const QString& sheetName, const QList<ExcelColumn>& columns,
                      const QList<QStringList>& rows);
// The same file written to a device in chunks; false when a write fails.
// Cell i of a row is taken from rows[r][firstColumn + i].
bool writeExcel(QIODevice& device, const QString& sheetName, const QList<ExcelColumn>& columns,
                const QList<QStringList>& rows, int firstColumn = 0);

// The rows of a grid: columns 1..columnCount of every row (column 0, the running
// number, is never exported).
QList<QStringList> gridRows(const QAbstractItemModel& grid, int columnCount);

// SourceFailed: the grid's archive could not be opened or read while the grid was
// filled, so nothing was written.
enum class ExcelOutcome { Declined, Failed, Written, Opened, SourceFailed };

// The export command: first question, the file written whole (or the error
// message), second question, the file handed to the desktop, and the window
// closed when the export says so.
ExcelOutcome TEsportaExcel(const ExcelExport& exp, const QList<QStringList>& rows, QWidget* window,
                           int firstColumn = 0);

class StringGridModel;
// A grid export: every row of the grid, from column 1 on. A grid whose archive
// could not be read whole is not written: after the first question the archive
// access warning is shown and an earlier file stays as it was.
ExcelOutcome TEsportaExcel(const ExcelExport& exp, const StringGridModel& grid, QWidget* window);

} // namespace varnelo
