#pragma once
// The four appointment grids and their spreadsheet lists: the imminent, daily and
// monthly appointments in time order, and the whole open year book in archive order.
// One window design; each member only says which book it reads, which records it
// lists, its caption and its file.
#include "appointments/appointmentRecord.h"
#include "appointments/lists/appointmentRows.h"
#include "common/excelExport.h"
#include "common/stringGrid.h"
#include "platform/form.h"

#include <QDate>

class QTableView;

namespace varnelo {

// Sorts every row of the grid by the text of column `column` (letter case ignored);
// rows move whole, rows with equal keys keep their order.
void OrdinaGriglia(StringGridModel& grid, int column);

class AppointmentGridWindow : public Form {
    Q_OBJECT
public:
    StringGridModel* grid() const { return m_grid; }
    QTableView* view() const { return m_view; }
    const ExcelExport& exportDescription() const { return m_export; }

    void cmdEsportaClick();
    void cmdGuidaClick();
    void cmdEsciClick() { close(); }

protected:
    enum class Order { Chronological, Archive };
    AppointmentGridWindow(const QString& formName, const QString& caption, Order order, const QString& fileName,
                          const QString& sheetName, QWidget* parent, const QString& telCelTitle = {});

    // The year book the window reads, worked out when it is shown.
    virtual QString archivePath() const = 0;
    // Whether a record (whole) is listed; the yearly list takes every one.
    virtual bool accepts(const char* record) const;
    // The pass of a sorted grid: visit(record, book) for every record listed, in book
    // order and archive order within a book; by default the one book above, filtered
    // by accepts().
    virtual appointments::BooksPass scan(const std::function<bool(const char* record, int book)>& visit) const;

    void FormShow() override;

private:
    void fillChronological();
    void fillArchiveOrder();

    Order m_order;
    ExcelExport m_export;
    StringGridModel* m_grid = nullptr;
    QTableView* m_view = nullptr;
};

// The appointments whose notice has begun and whose day has not passed, of today's
// year's book and of next year's when there is one (scanImminent).
class TfrmExpImminenti : public AppointmentGridWindow {
    Q_OBJECT
public:
    explicit TfrmExpImminenti(QWidget* parent = nullptr);

protected:
    QString archivePath() const override;
    appointments::BooksPass scan(const std::function<bool(const char* record, int book)>& visit) const override;
};

// A window that follows the day chosen in the appointment window's calendar.
class CalendarGridWindow : public AppointmentGridWindow {
    Q_OBJECT
public:
    using AppointmentGridWindow::AppointmentGridWindow;
    // The calendar's day, given by the caller before showing the window; when it
    // was not given, the day selected in the appointment window's calendar.
    void setDay(const QDate& day);
    QDate day() const { return m_day; }

protected:
    QString archivePath() const override;
    void FormShow() override;
    // The day written "dd/mm/yyyy", as the tests compare it.
    const QByteArray& dayBytes() const { return m_dayText; }

private:
    QDate m_day;
    QByteArray m_dayText;
};

class TfrmExpGiornaliere : public CalendarGridWindow {
    Q_OBJECT
public:
    explicit TfrmExpGiornaliere(QWidget* parent = nullptr);

protected:
    bool accepts(const char* record) const override;
};

class TfrmExpMensili : public CalendarGridWindow {
    Q_OBJECT
public:
    explicit TfrmExpMensili(QWidget* parent = nullptr);

protected:
    bool accepts(const char* record) const override;
};

// Every appointment of the book open in the appointment window, in archive order.
class TfrmExpScadenzario : public AppointmentGridWindow {
    Q_OBJECT
public:
    explicit TfrmExpScadenzario(QWidget* parent = nullptr);

protected:
    QString archivePath() const override;
};

} // namespace varnelo
