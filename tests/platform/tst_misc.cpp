#include "platform/misc.h"
#include "../support/doubles.h"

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
};

QTEST_MAIN(TestMisc)
#include "tst_misc.moc"
