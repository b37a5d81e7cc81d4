#include "platform/language.h"
#include "platform/misc.h"
#include "../support/doubles.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QtTest>

using namespace varnelo;

class TestMisc : public QObject {
    Q_OBJECT
private slots:
    void toUrl_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("url");
        QTest::newRow("quoted path with blanks")
            << "\"/home/a b/Guida.pdf\"" << "file:///home/a%20b/Guida.pdf";
        QTest::newRow("bare web address") << "https://www.varnelo.example" << "https://www.varnelo.example";
        QTest::newRow("mail link")
            << "\"mailto:info@varnelo.example?subject=Software Varnelo&body=Salve, a&b?\""
            << "mailto:info@varnelo.example?subject=Software%20Varnelo&body=Salve%2C%20a%26b%3F";
        QTest::newRow("address holding a question mark")
            << "\"mailto:a?b@c.it?subject=S&body=B\""
            << "mailto:a%3Fb@c.it?subject=S&body=B";
        QTest::newRow("bare address") << "mailto:rossi@esempio.it" << "mailto:rossi@esempio.it";
    }
    void toUrl()
    {
        QFETCH(QString, command);
        QFETCH(QString, url);
        QCOMPARE(QString::fromLatin1(TMisc::toUrl(command).toEncoded()), url);
    }
    void programFolderIsTheExecutablesFolder()
    {
        services::setFolder(nullptr);
        const QString before = QDir::currentPath();
        QTemporaryDir elsewhere;
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        const QString file = programFile("Varnelo.ini");
        QDir::setCurrent(before);
        QCOMPARE(file, QCoreApplication::applicationDirPath() + "/Varnelo.ini");
    }

    void openGoesThroughTheShell()
    {
        testing::TestEnv env;
        TMisc::Open("\"/tmp/x y.pdf\"");
        QCOMPARE(env.shell->opened.size(), 1);
        QCOMPARE(env.shell->opened.first().toLocalFile(), QString("/tmp/x y.pdf"));
    }
    // Qt's own dialogs and the message boxes' buttons speak Italian once the program
    // has installed Qt's translation, as it does at start-up.
    void qtDialogsSpeakItalian()
    {
        QVERIFY(installItalianTranslation());
        QMessageBox box(QMessageBox::Question, "Confirm", "?",
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
        QStringList texts;
        for (auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok, QMessageBox::Cancel})
            texts << box.button(b)->text().remove(QLatin1Char('&'));
        QCOMPARE(texts, QStringList({"S\u00EC", "No", "OK", "Annulla"}));
    }
};

QTEST_MAIN(TestMisc)
#include "tst_misc.moc"
