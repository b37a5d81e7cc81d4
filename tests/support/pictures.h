#pragma once
// Helpers for the tests that check which drawn pictures a window holds: the windows
// are created hidden at start-up and draw their pictures only when first painted.
#include "platform/form.h"

#include <QLabel>
#include <QMetaType>
#include <QStringList>
#include <QtTest>
#include <functional>
#include <memory>

namespace varnelo::testing {

// A window made afresh for each row of a data-driven test.
using WindowFactory = std::function<std::unique_ptr<QWidget>()>;

template <class W>
WindowFactory window()
{
    return [] { return std::make_unique<W>(); };
}

// The names of the labels (picture commands included) holding a drawn picture, sorted.
inline QStringList drawnPictures(const QWidget* w)
{
    QStringList names;
    for (const QLabel* l : w->findChildren<QLabel*>())
        if (!l->pixmap().isNull())
            names << l->objectName();
    names.sort();
    return names;
}

// The picture commands that show no text: their face is their picture.
inline QStringList pictureFaces(const QWidget* w)
{
    QStringList names;
    for (const PictureButton* b : w->findChildren<PictureButton*>())
        if (b->text().isEmpty())
            names << b->objectName();
    return names;
}

// A hidden window holds no drawn picture; a grab draws exactly `pictures` and the faces
// of its picture commands, `commands` of them.
inline void verifyDrawnWhenFirstPainted(QWidget* w, const QStringList& pictures, int commands)
{
    QVERIFY(!w->isVisible());
    QCOMPARE(drawnPictures(w), QStringList());
    QVERIFY(!w->grab().isNull());
    QStringList expected = pictures + pictureFaces(w);
    expected.sort();
    QCOMPARE(pictureFaces(w).size(), commands);
    QCOMPARE(drawnPictures(w), expected);
}

} // namespace varnelo::testing

Q_DECLARE_METATYPE(varnelo::testing::WindowFactory)
