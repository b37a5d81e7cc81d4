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

// The entries of the file's bytes: its text by the byte-order mark it begins with
// (common/textFile.h: UTF-8, UTF-16 or else Windows-1252); a NUL ends the text; lines
// end at CR LF, CR or LF, a break at the very end adds no line; every line trimmed,
// blank lines kept.
QStringList entriesOf(const QByteArray& bytes);
// The bytes the list window writes: each entry in Windows-1252 ("?" for what it
// cannot hold) followed by CR LF, no byte-order mark; nothing for an empty list. Only
// when those bytes would begin with a byte-order mark is the same text written in
// UTF-8 behind one, so that it reads back as written.
QByteArray bytesOf(const QStringList& entries);

// The file of the program folder read; nullopt when it is missing or unreadable (as
// is anything in its place that is not a regular file).
std::optional<QStringList> leggiElenco();

// What one list window did to the list it loaded: the loaded entries it removed, by
// their place in that list, and the entries it added, in the order it added them.
struct ListChanges {
    QList<qsizetype> removed;
    QStringList added;
};
// The list `current` with those changes made to it. Another workstation may have saved
// `current` since `loaded` was read: a removed entry is taken out where `current` still
// holds it (the two lists are lined up entry by entry, so that among equal entries the
// right one goes), the added ones follow at the end, and whatever the other workstation
// added or removed stays so. With `current` equal to `loaded` this is the window's list.
QStringList withChanges(const QStringList& current, const QStringList& loaded, const ListChanges& changes);
// Under the file's write lock the file is read again, the window's changes are made to
// what it holds now and the result is written whole, or nothing at all: false (the
// lock not had in time, the file no longer readable, a failed write) leaves the file
// exactly as it was.
bool salvaModifiche(const QStringList& loaded, const ListChanges& changes);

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
    // The list's entries, and for each its place in m_loaded plus one, 0 for an entry added since.
    void setEntries(const QStringList& entries, const QList<qint64>& origins);
    QList<qint64> origins() const;

    QStringList m_loaded; // the list as the file held it when the window was shown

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
