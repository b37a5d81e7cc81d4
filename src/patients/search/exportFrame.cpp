/*
 * Lays out, on a caller's Form of 862x560, the controls every archive export window shares, and
 * returns the handles the caller wires up. A white 80-px heading holds the title picture, the hand
 * and three picture commands. The grid panel spans y 80..520, and a slate information bar fills
 * the last 40 px. Each command is registered with a hint for the bar. The window, the grid panel,
 * the grid's viewport and both bands are registered to clear the bar.
 */
#include "patients/search/exportFrame.h"

#include "patients/search/exportPictures.h"
#include "platform/form.h"
#include "platform/picture.h"
#include "platform/sharedPicture.h"
#include "shell/pictures.h"

#include <QLabel>
#include <QTableView>

namespace varnelo {

ExportFrame buildExportFrame(Form* window, const QString& caption, const QString& title,
                             const QList<GridColumn>& columns, int designRows, const QString& info)
{
    window->setWindowTitle(caption);
    window->setClientSize(862, 560);
    window->setAutoFillBackground(true);
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, QColor(0xf0, 0xf0, 0xf0));
    window->setPalette(pal);

    ExportFrame f;
    auto* shpSfondo = new QLabel(window);
    shpSfondo->setObjectName(QStringLiteral("shpSfondo"));
    shpSfondo->setGeometry(0, 0, 862, 80);
    shpSfondo->setAutoFillBackground(true);
    QPalette white = shpSfondo->palette();
    white.setColor(QPalette::Window, Qt::white);
    shpSfondo->setPalette(white);

    // The title picture is drawn for each window at 500x64, because its text differs between
    // windows; the hand and the commands use shared keys.
    auto* imgLogo = makeLabel(QStringLiteral("imgLogo"), QString(), window);
    imgLogo->setGeometry(10, 8, 500, 64);
    const QSize logoSize = imgLogo->size();
    setPicture(imgLogo, [=] { return exportPictures::title(title, logoSize); });
    auto* icoHand = makeLabel(QStringLiteral("icoHand"), QString(), window);
    icoHand->setGeometry(560, 24, 36, 36);
    // The hand and the command faces are the same in every export window: drawn once, shared.
    setPicture(icoHand,
               [] { return sharedPicture(QStringLiteral("export/hand36"), [] { return exportPictures::hand(36); }); });

    f.cmdEsporta = new PictureButton(QStringLiteral("cmdEsporta"), window);
    f.cmdEsporta->setGeometry(620, 10, 60, 60);
    setPicture(f.cmdEsporta, [] {
        return sharedPicture(QStringLiteral("export/spreadsheet60"), [] { return exportPictures::spreadsheet(60); });
    });
    f.cmdGuida = new PictureButton(QStringLiteral("cmdGuida"), window);
    f.cmdGuida->setGeometry(700, 10, 60, 60);
    setPicture(f.cmdGuida, [] {
        return sharedPicture(QStringLiteral("export/help60"), [] { return pictures::sign(pictures::Sign::Help, 60); });
    });
    f.cmdEsci = new PictureButton(QStringLiteral("cmdEsci"), window);
    f.cmdEsci->setGeometry(780, 10, 60, 60);
    setPicture(f.cmdEsci, [] {
        return sharedPicture(QStringLiteral("export/exit60"), [] { return pictures::sign(pictures::Sign::Exit, 60); });
    });

    auto* panContainer = new QWidget(window);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->setGeometry(0, 80, 862, 440);
    // The model is parented to the window, which therefore owns it. It starts with `designRows`
    // empty rows until data is read.
    f.grid = new StringGridModel(columns, window);
    f.grid->reset(designRows);
    // The view sits in panContainer with a 10-px margin: 842x420 inside 862x440.
    f.view = makeStringGrid(QStringLiteral("grdRecords"), f.grid, panContainer);
    f.view->setGeometry(10, 10, 842, 420);

    auto* shpInfo = new QLabel(window);
    shpInfo->setObjectName(QStringLiteral("shpInfo"));
    shpInfo->setGeometry(0, 520, 862, 40);
    shpInfo->setAutoFillBackground(true);
    QPalette slate = shpInfo->palette();
    slate.setColor(QPalette::Window, QColor(0x6a, 0x5a, 0xcd));
    shpInfo->setPalette(slate);
    // The bar starts with `info`; hints shown over it use white text on the slate band.
    f.panInfo = makeLabel(QStringLiteral("panInfo"), info, window);
    f.panInfo->setGeometry(12, 528, 840, 24);
    f.panInfo->setFont(uiFont(QStringLiteral("Tahoma"), 12));
    QPalette whiteText = f.panInfo->palette();
    whiteText.setColor(QPalette::WindowText, Qt::white);
    f.panInfo->setPalette(whiteText);

    hints::set(f.cmdEsporta, f.panInfo, QStringLiteral("Esporta l'archivio in formato Microsoft Excel."));
    hints::set(f.cmdGuida, f.panInfo, QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    hints::set(f.cmdEsci, f.panInfo, QStringLiteral("Esci da questo ambiente di lavoro."));
    // The casts give the braced list a single element type, QWidget*, as range-for over an
    // initializer list requires.
    for (QWidget* w : {static_cast<QWidget*>(window), panContainer, static_cast<QWidget*>(f.view->viewport()),
                       static_cast<QWidget*>(shpInfo), static_cast<QWidget*>(shpSfondo)})
        hints::clearOver(w, f.panInfo);
    // Returned by value; the pointers inside stay valid because each widget has the window, or a
    // child of it, as its parent.
    return f;
}

} // namespace varnelo
