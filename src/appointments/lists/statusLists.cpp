/*
 * Builds the three status lists as one SearchWindow design: no search criteria, a filter comparing
 * one field's text with a fixed value, the appointment line sorted, and a loader into the
 * appointment card. Each subclass only passes its form name, captions, field and value to the
 * shared constructor.
 */
#include "appointments/lists/statusLists.h"

#include "appointments/lists/appointmentRows.h"
#include "platform/registry.h"

namespace varnelo {

using namespace appointments;

namespace {

SearchDesign statusDesign(const QString& formName, const QString& caption, const QString& printTitle, Campo campo,
                          const QString& value)
{
    SearchDesign d;
    d.formName = formName;
    d.caption = caption;
    d.archivePath = &openBookPath;
    d.recordSize = kRecordSize;
    d.scanBytes = -1; // the filter reads the two yes/no fields at the end of the record
    // Field and value are captured by copy, so the filter outlives the constructor's arguments;
    // the test is plain QString equality, so a value differing in case or accent does not match.
    d.listRule = [campo, value](const char* record) { return fieldText(record, campo) == value; };
    d.line = &RigaAppuntamento;
    d.sorted = true;
    // An empty countText: unlike the appointment search, these lists are given no count sentence.
    d.countText = {};
    d.emptyNotice = EmptyListNotice::Plain;
    // Copies printTitle into the lambda, since the parameter is a reference that ends with the
    // call.
    d.printTitle = [printTitle] { return printTitle; };
    // The line behind the double click is the record loaded, while it still meets the
    // list's filter: the list never loads a record it would not show.
    d.load = [](const QByteArray& record, qint64 position, const QString&) {
        loadIntoCard(forms::find(QStringLiteral("frmScadenzario")), record, position);
    };
    return d;
}

} // namespace

// The int campo is cast to Campo here, so the subclasses pass enumerators such as Effettuata as
// they are.
AppointmentStatusList::AppointmentStatusList(const QString& formName, const QString& caption,
                                             const QString& printTitle, int campo, const QString& value,
                                             QWidget* parent)
    : SearchWindow(statusDesign(formName, caption, printTitle, Campo(campo), value), parent)
{
}

TfrmConfermati::TfrmConfermati(QWidget* parent)
    : AppointmentStatusList(QStringLiteral("frmConfermati"), QStringLiteral(" Riepilogo prestazioni da effettuare"),
                            QStringLiteral("Riepilogo prestazioni da effettuare"), Effettuata, QStringLiteral("No"),
                            parent)
{
}

TfrmNonConfermati::TfrmNonConfermati(QWidget* parent)
    : AppointmentStatusList(QStringLiteral("frmNonConfermati"), QStringLiteral(" Riepilogo prestazioni effettuate"),
                            QStringLiteral("Riepilogo prestazioni effettuate"), Effettuata, QStringLiteral("Sì"),
                            parent)
{
}

TfrmDaConfermare::TfrmDaConfermare(QWidget* parent)
    : AppointmentStatusList(QStringLiteral("frmDaConfermare"), QStringLiteral(" Riepilogo appuntamenti da confermare"),
                            QStringLiteral("Riepilogo appuntamenti da confermare"), DaConfermare,
                            QStringLiteral("Sì"), parent)
{
}

} // namespace varnelo
