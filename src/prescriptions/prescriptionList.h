#pragma once
// "Prescrizioni.lst": the practice's own list of standard prescriptions, one entry
// a line, in the program folder; and the two dialogs that work on it, the list
// window (the only writer) and the picker that fills one prescription line.
#include "common/findInList.h"
#include "platform/form.h"

#include <QStringList>

#include <optional>

class QLineEdit;

namespace varnelo {

class ResultList;

namespace prescriptions {

inline constexpr char kFileElenco[] = "Prescrizioni.lst";

// The entries of the file's bytes: UTF-8 or UTF-16 when the bytes begin with their
// byte-order mark, else Windows-1252; a NUL ends the text; lines end at CR LF, CR or
// LF, a break at the very end adds no line; every line trimmed, blank lines kept.
QStringList entriesOf(const QByteArray& bytes);
// The bytes the list window writes: each entry in Windows-1252 ("?" for what it
// cannot hold) followed by CR LF, no byte-order mark; nothing for an empty list. Only
// when those bytes would begin with a byte-order mark is the same text written in
// UTF-8 behind one, so that it reads back as written.
QByteArray bytesOf(const QStringList& entries);

// The file of the program folder read; nullopt when it is missing or unreadable.
std::optional<QStringList> leggiElenco();
// The whole list written over the file, or nothing at all: false leaves the
// previous file exactly as it was.
bool scriviElenco(const QStringList& entries);

} // namespace prescriptions

// The dialogs' shared body: three text lines, the entry or key field, the list.
class ElencoPrescrizioni : public Form {
    Q_OBJECT
public:
    QLabel* lblRigo01;
    QLabel* lblRigo02;
    QLabel* lblRigo03;
    QLineEdit* txtTrova;
    QPushButton* btnTrova;
    ResultList* lstRecords;
    QPushButton* btnStampa;
    QPushButton* btnChiudi;

    QStringList entries() const;

protected:
    ElencoPrescrizioni(const QString& formName, const QString& caption, const QStringList& righe,
                       const QString& trovaCaption, const QString& chiudiCaption, int itemWidth, QWidget* parent);
    void FormShow() override;
    void FormClose() override;
    void setEntries(const QStringList& entries);

private:
    int m_itemWidth;
};

// The list window: adds and removes entries and saves the whole list.
class TfrmListaPresc : public ElencoPrescrizioni {
    Q_OBJECT
public:
    explicit TfrmListaPresc(QWidget* parent = nullptr);

    QPushButton* btnElimina;
    QPushButton* btnAnnulla;

    void btnTrovaClick();   // add
    void btnEliminaClick(); // delete the selected entry
    void btnStampaClick();
    void btnChiudiClick();  // save and close
    void btnAnnullaClick(); // close without saving
};

// The picker: finds entries and writes the one double-clicked into the
// prescription line its caller tag ("presc_01" .. "presc_10") names.
class TfrmImportaPresc : public ElencoPrescrizioni {
    Q_OBJECT
public:
    explicit TfrmImportaPresc(QWidget* parent = nullptr);

    QLabel* lblMemory;

    void btnTrovaClick();
    void btnStampaClick();
    void btnChiudiClick();
    void lstRecordsDblClick();

    // The find key lasts for the whole run of the program, across pickers.
    static TrovaInElenco& trova();
};

} // namespace varnelo
