// The appointment window's buttons open the grids, the search and the status lists
// on its own book and calendar day, and a chosen line comes back into its card.
#include "appointments/lists/frmExpAppuntamenti.h"
#include "appointments/lists/frmTrovaScadenzario.h"
#include "appointments/lists/statusLists.h"
#include "bookFixture.h"
#include "platform/registry.h"

#include <QCalendarWidget>
#include <QTableView>

using namespace varnelo;

namespace {

QByteArray appointment(const QString& date, const QString& time, const QString& patient, const QString& avviso,
                       const QString& daConfermare, const QString& effettuata)
{
    Record r(appointments::appuntamentoLayout());
    r.set("Giorno", date.left(2));
    r.set("Mese", appointments::monthNames().value(date.mid(3, 2).toInt() - 1));
    r.set("Anno", date.mid(6, 4));
    r.set("Data", date);
    r.set("OreApp", time.left(2));
    r.set("MinutiApp", time.mid(3, 2));
    r.set("Ora", time);
    r.set("Avviso", avviso);
    r.set("Paziente", patient);
    r.set("Costo", "0,00");
    r.set("DaConfermare", daConfermare);
    r.set("Effettuata", effettuata);
    return r.bytes();
}

const QString kSi = QString::fromUtf8("Sì");

bool writeRecords(const QString& path, const QList<QByteArray>& records)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const QByteArray& r : records)
        f.write(r);
    return true;
}

} // namespace

class TestAppointmentLaunchers : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { forms::clear(); }

    void buttonsOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("rows"); // grid rows or list lines
        QTest::newRow("OK") << "btnOKClick" << "frmExpImminenti" << 1;
        QTest::newRow("day") << "btnGiornoClick" << "frmExpGiornaliere" << 2;
        QTest::newRow("month") << "btnMeseClick" << "frmExpMensili" << 3;
        QTest::newRow("export") << "cmdEsportaClick" << "frmExpScadenzario" << 4;
        QTest::newRow("search") << "cmdTrovaClick" << "frmTrovaScadenzario" << 4;
        QTest::newRow("to confirm") << "cmdDaConfermareClick" << "frmDaConfermare" << 1;
        QTest::newRow("to perform") << "cmdDaEffettuareClick" << "frmConfermati" << 3;
        QTest::newRow("performed") << "cmdEffettuateClick" << "frmNonConfermati" << 1;
    }
    void buttonsOpenTheirWindows()
    {
        QFETCH(QString, button);
        QFETCH(QString, form);
        QFETCH(int, rows);
        testing::Book b;
        b.env.clock->current = QDateTime(QDate(2024, 3, 14), QTime(9, 0));
        forms::add("frmScadenzario", &b.w);
        QVERIFY(writeRecords(b.book("2024"),
                                      {appointment("15/03/2024", "10:00", "Rossi Mario", "2", kSi, "No"),
                                       appointment("15/03/2024", "08:30", "Bianchi Luca", "0", "No", "No"),
                                       appointment("02/03/2024", "09:00", "Verdi Anna", "0", "No", kSi),
                                       appointment("20/04/2024", "09:00", "Neri Ugo", "0", "No", "No")}));
        b.open("2024");
        b.w.calAppuntamenti->setSelectedDate(QDate(2024, 3, 15));
        QString ran;
        int count = -1;
        QWidget* owner = nullptr;
        b.env.dialogs->handler = [&](QDialog* d) {
            ran = d->objectName();
            owner = d->parentWidget();
            if (auto* g = qobject_cast<AppointmentGridWindow*>(d)) {
                count = g->grid()->rowCount();
            } else if (auto* s = qobject_cast<SearchWindow*>(d)) {
                if (s->criterion(0))
                    s->btnCercaClick();
                count = s->list()->count();
                if (s->criterion(0))
                    Q_ASSERT(s->tag() == QLatin1String("Scadenzario"));
            }
            return 0;
        };
        using Handler = void (TfrmScadenzario::*)();
        static const QHash<QString, Handler> handlers{
            {"btnOKClick", &TfrmScadenzario::btnOKClick},
            {"btnGiornoClick", &TfrmScadenzario::btnGiornoClick},
            {"btnMeseClick", &TfrmScadenzario::btnMeseClick},
            {"cmdEsportaClick", &TfrmScadenzario::cmdEsportaClick},
            {"cmdTrovaClick", &TfrmScadenzario::cmdTrovaClick},
            {"cmdDaConfermareClick", &TfrmScadenzario::cmdDaConfermareClick},
            {"cmdDaEffettuareClick", &TfrmScadenzario::cmdDaEffettuareClick},
            {"cmdEffettuateClick", &TfrmScadenzario::cmdEffettuateClick}};
        (b.w.*handlers.value(button))();
        QCOMPARE(ran, form);
        QCOMPARE(owner, static_cast<QWidget*>(&b.w));
        QCOMPARE(count, rows);
    }

    // A line chosen in the search lands on the real card with its number; a later save
    // overwrites that record.
    void searchLoadsIntoTheCard()
    {
        testing::Book b;
        forms::add("frmScadenzario", &b.w);
        QVERIFY(writeRecords(b.book("2024"),
                                      {appointment("15/03/2024", "10:00", "Rossi Mario", "2", kSi, "No"),
                                       appointment("02/03/2024", "09:00", "Verdi Anna", "7", "No", kSi)}));
        b.open("2024");
        b.env.dialogs->handler = [](QDialog* d) {
            auto* s = static_cast<SearchWindow*>(d);
            s->btnCercaClick();
            s->list()->selectRow(1); // Verdi Anna
            s->lstRecordsDblClick();
            return 0;
        };
        b.w.cmdTrovaClick();
        QCOMPARE(b.posizione(), QString("2"));
        QCOMPARE(b.text("txtConducente"), QString("Verdi Anna"));
        QCOMPARE(b.w.txtMese->currentText(), QString("Marzo"));
        QCOMPARE(b.text("txtAvviso"), QString("7"));
        QVERIFY(b.w.findChild<QCheckBox*>("chkEffettuata")->isChecked());
    }
};

QTEST_MAIN(TestAppointmentLaunchers)
#include "tst_appointmentLaunchers.moc"
