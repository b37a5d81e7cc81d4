#include "prescriptions/frmMenuPrescrizioni.h"
#include "prescriptions/frmPrescrizioni.h"
#include "prescriptions/prescriptionSearch.h"
#include "../support/doubles.h"

#include <QLabel>
#include <QtTest>
#include <functional>
#include <memory>

using namespace varnelo;

namespace {

using Factory = std::function<std::unique_ptr<Form>()>;

template <class T>
Factory factory()
{
    return [] { return std::make_unique<T>(); };
}

// The labels showing a picture, and the picture commands that show no text (their face is their picture).
QStringList drawn(const QWidget* w)
{
    QStringList names;
    for (const QLabel* l : w->findChildren<QLabel*>())
        if (!l->pixmap().isNull())
            names << l->objectName();
    names.sort();
    return names;
}

QStringList faces(const QWidget* w)
{
    QStringList names;
    for (const PictureButton* b : w->findChildren<PictureButton*>())
        if (b->text().isEmpty())
            names << b->objectName();
    return names;
}

} // namespace

Q_DECLARE_METATYPE(Factory)

// The prescription windows are created at start-up and mostly stay hidden: they hold no
// drawn picture until they are painted, and then show every one.
class TestPrescriptionPictures : public QObject {
    Q_OBJECT
private slots:
    void drawnWhenFirstPainted_data()
    {
        QTest::addColumn<Factory>("make");
        QTest::addColumn<QStringList>("pictures");
        QTest::addColumn<int>("commands");
        QTest::newRow("frmPrescrizioni") << factory<TfrmPrescrizioni>() << QStringList() << 31;
        QTest::newRow("frmMenuPrescrizioni") << factory<TfrmMenuPrescrizioni>() << QStringList() << 2;
        QTest::newRow("frmExpPrescrizioni") << factory<TfrmExpPrescrizioni>() << QStringList{"imgLogo", "icoHand"} << 3;
    }
    void drawnWhenFirstPainted()
    {
        QFETCH(Factory, make);
        QFETCH(QStringList, pictures);
        QFETCH(int, commands);
        testing::TestEnv env;
        auto w = make();
        QVERIFY(!w->isVisible());
        QCOMPARE(drawn(w.get()), QStringList());

        QVERIFY(!w->grab().isNull());
        QStringList expected = pictures + faces(w.get());
        expected.sort();
        QCOMPARE(faces(w.get()).size(), commands);
        QCOMPARE(drawn(w.get()), expected);
    }
};

QTEST_MAIN(TestPrescriptionPictures)
#include "tst_prescriptionPictures.moc"
