#pragma once
// The search and result-list window every archive shares: a criteria panel, one
// scan of the archive that scores each record against the criteria, a result list
// of fixed-width lines (each remembering its record number), find-next, and the
// load of a chosen line into the window that asked for it. A window only describes
// itself in a SearchDesign; a result-list window has no criteria and lists by a
// rule of its own.
//
// The list is a picture of the archive as it was when it was made. Another
// workstation may save a listed record meanwhile: a chosen line whose record no
// longer gives it, or no longer meets the list's own rule, or is gone with its whole
// archive, loads nothing; the list is made again from the archive as it is now and the
// user chooses afresh. A list opens its archive as every command does: a missing
// archive is created empty, and lists nothing.
#include "common/findInList.h"
#include "common/resultList.h"
#include "platform/form.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

namespace varnelo {

// Sinistra(Trim(value) + N blanks, N): always exactly `width` characters.
QString fixedColumn(const QString& value, int width);
// Ascending order of sorted result lists: UTF-16 code units, a-z taken as A-Z,
// a line that begins another first.
bool listLineLess(const QString& a, const QString& b);

struct SearchCriterion {
    QString edit;      // criteria edit (txtCognome)
    QString caption;   // its caption ("Cognome:")
    QString highlight; // its yellow frame (effCampo01)
    int offset = 0;    // the record field it is matched against
    int capacity = 0;
    bool wide = false; // fills a row of double width of its own
    QString label = {}; // its caption's name; empty: "lbl" + the edit's name after "txt"
};

// The warning over a list made again because the chosen line's record had changed.
extern const QString kListedRecordChanged;

struct SearchDesign {
    QString formName;
    QString caption;
    // The archive: a fixed file of the program folder, or the one an archive window has open.
    std::function<QString()> archivePath;
    int recordSize = 0;
    // Bytes of each record the scan needs (criteria fields and line); -1 for the whole record.
    int scanBytes = -1;
    // In counting, scoring and Enter-ring order; empty for a result-list window.
    QList<SearchCriterion> criteria;
    // A result-list window's own rule: the records its list shows. The window lists
    // by it when shown, and again whenever its list must follow the archive.
    std::function<bool(const char* record)> listRule;
    // The list line of a record, from its first scanBytes bytes.
    std::function<QString(const char* record)> line;
    bool sorted = false;
    // The count text for a number of lines; empty function: no count shown.
    std::function<QString(int lines)> countText = [](int n) {
        return QStringLiteral("Il presente riepilogo contiene ") + QString::number(n) + QStringLiteral(" schede.");
    };
    EmptyListNotice emptyNotice = EmptyListNotice::Plain;
    bool loadOnSingleClick = false;
    // Shown maximised in a sizeable frame no smaller than the design size, instead of
    // the fixed dialog; the window lays its panel out over the room it gets.
    bool maximised = false;
    // What the list printout "Riepilogo dati" carries: its title (none: the design
    // text "Riepilogo") and, when set, the total lines printed after a rule.
    std::function<QString()> printTitle;
    std::function<QStringList()> printTrailer;
    // Writes one chosen record into the caller's window, by the caller tag (trimmed lblMemory).
    std::function<void(const QByteArray& record, qint64 position, const QString& tag)> load;
    // The warning when the chosen line's record changed since the list was made.
    QString changedNotice = kListedRecordChanged;
};

extern const QString kArchiveAccessError;

// Whether a record read again at its place still stands in the list as the line chosen:
// it gives that line (both trimmed) and, in a result-list window, it still meets the
// window's own rule. A record too short for what the line is made of never does.
bool listedAs(const SearchDesign& design, const QByteArray& record, const QString& line);

class SearchWindow : public Form {
    Q_OBJECT
public:
    explicit SearchWindow(SearchDesign design, QWidget* parent = nullptr);

    const SearchDesign& design() const { return m_design; }
    ResultList* list() const { return m_list; }
    QLineEdit* criterion(int i) const { return m_edits.value(i); }
    // The caller tag, trimmed.
    QString tag() const;
    void setTag(const QString& tag);

    // Number of criteria that are not empty after trimming.
    int countCriteria() const;
    // Takes the keys of the counted criteria from the edits, once per search.
    void prepareCriteria();
    // Criteria found in their fields; only the counted criteria score.
    int score(const char* record) const;

    // Empties the list, then reads the archive in order and lists every record the
    // rule accepts, with its number behind the line. False (after the access
    // message) when the archive cannot be opened, read or closed. A large archive
    // is read in parts at the same time: `accept` and the design's `line` must
    // work on the record bytes alone.
    bool scan(const std::function<bool(const char* record)>& accept);
    // Switches to the result panel for good and readies find-next.
    void showResults();
    // Lists again, over the archive as it is now, the records that meet the criteria
    // of the last "Cerca" as they were taken then; false as scan().
    bool searchAgain();

    // Handlers.
    void btnCercaMouseDown();
    void btnCercaClick();
    void btnAnnullaClick() { close(); }
    void btnChiudiClick() { close(); }
    void btnTrovaClick();
    void btnStampaClick();
    void lstRecordsDblClick();
    // A window that does more with a single click than load and close overrides it.
    virtual void lstRecordsClick();

protected:
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The record behind a list line, read again at its place in the archive.
    enum class Listed {
        AsListed,   // it still stands in the list as listed: `record` holds it
        Changed,    // saved since out of its line or the list's rule, or no longer in the archive
        Unreadable, // the archive cannot be opened or the record read
    };
    Listed readListed(int row, QByteArray& record) const;
    // listedAs() for the line of `row`.
    bool stillListed(int row, const QByteArray& record) const;
    // Lists again over the archive as it is now, by the window's own rule or by the
    // criteria of the last "Cerca", with nothing selected and the result panel on
    // show; false as scan(). A window that shows more of the selected line than the
    // list itself empties it here.
    virtual bool relist();
    // The chosen line's record changed: nothing is written anywhere, the list is made
    // again and the warning comes after, over the list it speaks of; the window stays
    // open for a new choice. A list that cannot be made again has said so itself.
    void relistChanged();

private:
    void buildCriteriaPanel();
    void buildResultPanel();
    void loadSelected();

    struct Key {
        int offset;
        int capacity;
        QString folded;
    };

    SearchDesign m_design;
    TrovaInElenco m_find;
    QList<Key> m_keys;
    int m_counted = 0; // the criteria counted at the last search
    QWidget* m_panAvvio = nullptr;
    QWidget* m_panContainer = nullptr;
    QList<QLineEdit*> m_edits;
    QLabel* m_lblAttendere = nullptr;
    QLabel* m_lblConta = nullptr;
    QLabel* m_lblMemory = nullptr;
    QLabel* m_lblTrovate = nullptr;
    QLineEdit* m_txtTrova = nullptr;
    ResultList* m_list = nullptr;
};

} // namespace varnelo
