#include "platform/report/printing.h"

#include "platform/report/render.h"
#include "platform/report/report.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsView>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>

namespace varnelo::report {

void setUpPrinter(QPrinter& printer, const PreparedReport& report)
{
    printer.setDocName(report.name);
    printer.setFullPage(true);
    const QSizeF s = report.pages.isEmpty() ? QSizeF(210, 297) : report.pages.first().size;
    const QSizeF portrait(qMin(s.width(), s.height()), qMax(s.width(), s.height()));
    printer.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                                      s.width() > s.height() ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
}

bool DialogPrinter::print(const PreparedReport& report)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, report);
    printer.setCopyCount(report.copies);
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The prepared pages are final: whatever was chosen in the dialog, the paper
    // is turned the way they were laid out.
    if (!report.pages.isEmpty()) {
        const QSizeF s = report.pages.first().size;
        printer.setPageOrientation(s.width() > s.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
    // Where the printer cannot make copies itself, each copy is its own print.
    if (printer.supportsMultipleCopies() || printer.copyCount() <= 1)
        return renderReport(printer, report);
    bool ok = true;
    for (int i = 0; i < printer.copyCount() && ok; ++i)
        ok = renderReport(printer, report);
    return ok;
}

bool print(const Report& report) { return services::printer().print(report.prepare()); }

void preview(const Report& report) { services::preview().show(report.prepare()); }

void DialogPreview::show(const PreparedReport& report)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, report);
    QPrintPreviewDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle(report.name);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&report](QPrinter* p) { renderReport(*p, report); });

    // The prepared pages are final: no page setup and no orientation switch.
    const QStringList editing = {QCoreApplication::translate("QPrintPreviewDialog", "Page setup"),
                                 QCoreApplication::translate("QPrintPreviewDialog", "Portrait"),
                                 QCoreApplication::translate("QPrintPreviewDialog", "Landscape")};
    for (QAction* a : dialog.findChildren<QAction*>())
        if (editing.contains(a->text()))
            a->setVisible(false);
    if (QToolBar* bar = dialog.findChild<QToolBar*>()) {
        bar->addSeparator();
        QAction* full = bar->addAction(QStringLiteral("Schermo intero"));
        full->setCheckable(true);
        QObject::connect(full, &QAction::toggled, &dialog, [&dialog](bool on) {
            if (on)
                dialog.showFullScreen();
            else
                dialog.showMaximized();
        });
        QAction* close = bar->addAction(QStringLiteral("Chiudi"));
        QObject::connect(close, &QAction::triggered, &dialog, &QDialog::reject);
    }
    // Opens at actual size, chosen through the dialog's own zoom box so that the box
    // and the fit buttons show the zoom the page is drawn at.
    // Then the top of the first page is in view, as a sheet is read.
    if (auto* zoom = dialog.findChild<QComboBox*>()) {
        QTimer::singleShot(0, zoom, [zoom, &dialog] {
            const int actual = zoom->findText(QStringLiteral("100%"));
            if (actual >= 0)
                zoom->setCurrentIndex(actual);
            if (auto* view = dialog.findChild<QGraphicsView*>())
                view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
        });
    }
    dialog.setWindowState(Qt::WindowMaximized);
    dialog.exec();
}

} // namespace varnelo::report
