#pragma once
// The privacy consent form: the practice data kept in "Varnelo.ini", the patient
// handed over by the card, the place and date, written as "Modulo_Privacy.rtf".
#include "common/ini.h"
#include "platform/form.h"

#include <QHash>

class QComboBox;
class QLineEdit;

namespace varnelo {

class TfrmPrivacy : public Form {
    Q_OBJECT
public:
    explicit TfrmPrivacy(QWidget* parent = nullptr);

    // The nine keys of section "Modulo Privacy" and the field each one fills.
    static const QList<QPair<QString, QString>>& practiceKeys();
    // The document, from the trimmed field texts by field name.
    static QByteArray buildDocument(const QHash<QString, QString>& values);
    // A value as it goes into the document: \ { } escaped, characters outside
    // Windows-1252 as \uN?.
    static QString rtfEscape(const QString& value);

    // The text of a field (edit or province box) and setting it as a caller does.
    QString fieldText(const QString& name) const;
    void setFieldText(const QString& name, const QString& value);

    void btnChiudiClick();
    void btnRTFClick();
    void txtCodFiscDentTyping() { upperTrimmed(QStringLiteral("txtCodFiscDent")); }
    void txtCodFiscTyping() { upperTrimmed(QStringLiteral("txtCodFisc")); }
    void txtProvDentTyping() { upperTrimmed(QStringLiteral("txtProvDent")); }
    void txtProvNascTyping() { upperTrimmed(QStringLiteral("txtProvNasc")); }
    void txtProvResTyping() { upperTrimmed(QStringLiteral("txtProvRes")); }
    void txtProvDentExit() { upperTrimmed(QStringLiteral("txtProvDent")); }
    void txtProvNascExit() { upperTrimmed(QStringLiteral("txtProvNasc")); }
    void txtProvResExit() { upperTrimmed(QStringLiteral("txtProvRes")); }
    void txtProvDentCanFocus() { unselect(QStringLiteral("txtProvDent")); }
    void txtProvNascCanFocus() { unselect(QStringLiteral("txtProvNasc")); }
    void txtProvResCanFocus() { unselect(QStringLiteral("txtProvRes")); }

protected:
    void FormShow() override;

private:
    QWidget* addField(QWidget* group, const QString& name, const QString& caption, int x, int y, int w,
                      bool province = false);
    QLineEdit* editOf(const QString& name) const;
    void upperTrimmed(const QString& name);
    void unselect(const QString& name);
    ini::ShownSection::Values practiceValues() const;
    bool storePractice();

    QHash<QString, QWidget*> m_fields;
    ini::ShownSection m_practiceShown; // the practice block as shown, to write back what the user changed
};

} // namespace varnelo
