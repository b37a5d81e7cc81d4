#include "documents/lists/frmSospese.h"

#include "common/record.h"
#include "documents/documentLine.h"
#include "documents/documentRecord.h"
#include "documents/lists/documentListTarget.h"
#include "patients/search/exportPictures.h"
#include "platform/cp1252.h"
#include "shell/pictures.h"

#include <QLineEdit>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace varnelo {

using namespace documents;

namespace {

// What differs between the two lists.
struct StatusKind {
    const char* formName;
    const char* title; // caption behind a blank, and print title
    const char* listed; // the trimmed Saldata that lists a document
    pictures::Section artwork;
};

const StatusKind& kindOf(TTipoDocumento tipo)
{
    static const StatusKind fattura{"frmSospese", "Riepilogo fatture proforma non saldate", "No",
                                    pictures::Section::Fatture};
    static const StatusKind preventivo{"frmSospesi", "Riepilogo preventivi in sospeso", "Sì",
                                       pictures::Section::Preventivi};
    return tipo == tdFattura ? fattura : preventivo;
}

SearchDesign statusDesign(TTipoDocumento tipo)
{
    const DocumentType& t = documentType(tipo);
    const StatusKind& k = kindOf(tipo);
    const QString title = QString::fromUtf8(k.title);
    const QString prefix = QString::fromUtf8(t.listPrefix);
    SearchDesign d;
    d.formName = QString::fromLatin1(k.formName);
    d.caption = QLatin1Char(' ') + title;
    d.archivePath = [&t] { return archivioAperto(t); };
    d.recordSize = kRecordSize;
    d.scanBytes = -1; // the flag is the last field of the record
    d.listRule = [listed = cp1252::encode(QString::fromUtf8(k.listed))](const char* record) {
        return elencaDocumento(record, listed);
    };
    d.line = [prefix](const char* record) { return RigaElencoDocumento(prefix, record); };
    d.sorted = false; // file order
    d.countText = {};
    d.emptyNotice = EmptyListNotice::Plain;
    d.printTitle = [title] { return title; };
    // The line's own record is loaded, and only while it still gives its line and is
    // still unpaid (or pending): one paid meanwhile is no longer in the list.
    d.load = [&t](const QByteArray& record, qint64 position, const QString&) {
        caricaNelDocumento(t, record, position);
    };
    return d;
}

// Height the banner adds above the list.
constexpr int kBanner = 84;

// A magnifier for the search row, drawn so that no picture file is needed.
QPixmap lente(int side)
{
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal d = side * 0.62;
    p.setPen(QPen(QColor(0x2f, 0x4f, 0x4f), side / 10.0));
    p.setBrush(QColor(0xe0, 0xf4, 0xff));
    p.drawEllipse(QRectF(3, 3, d, d));
    p.setPen(QPen(QColor(0x55, 0x33, 0x11), side / 6.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3 + d * 0.85, 3 + d * 0.85), QPointF(side - 4, side - 4));
    return pm;
}

// The banner: the section's artwork beside the list's title on white.
QPixmap banner(const StatusKind& k, QSize size)
{
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(QColor(0x70, 0x80, 0x90));
    p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    const QSize art(size.height() * 4 / 3 - 12, size.height() - 12);
    p.drawPixmap(6, 6, pictures::illustration(k.artwork, art));
    const int left = art.width() + 20;
    p.drawPixmap(left, 6,
                 exportPictures::title(QString::fromUtf8(k.title), QSize(size.width() - left - 10, size.height() - 12)));
    return pm;
}

} // namespace

bool elencaDocumento(const char* record, const QByteArray& listed)
{
    static const int offset = documentoLayout().offset(QStringLiteral("Saldata"));
    static const int capacity = documentoLayout().capacity(QStringLiteral("Saldata"));
    // Bytes of code 32 or less decode to the same codes, so trimming the bytes is
    // trimming the text.
    const auto* p = reinterpret_cast<const unsigned char*>(record + offset);
    int e = std::min(int(p[0]), capacity);
    ++p;
    int b = 0;
    while (b < e && p[b] <= 32)
        ++b;
    while (e > b && p[e - 1] <= 32)
        --e;
    return e - b == listed.size() && std::memcmp(p + b, listed.constData(), size_t(e - b)) == 0;
}

DocumentStatusList::DocumentStatusList(TTipoDocumento tipo, QWidget* parent)
    : SearchWindow(statusDesign(tipo), parent)
    , m_tipo(documentType(tipo))
{
    const StatusKind& k = kindOf(tipo);
    // The banner goes above the list panel; the window grows by its height.
    QWidget* panel = findChild<QWidget*>(QStringLiteral("panContainer"));
    setClientSize(862, 560 + kBanner);
    panel->move(panel->x(), panel->y() + kBanner);
    const QRect logo(panel->x() + 10, 14, 813, kBanner - 8);
    makePicture(QStringLiteral("imgLogo"), this, logo, [kind = &k, size = logo.size()] { return banner(*kind, size); });

    // The magnifier before the search box.
    auto* trova = panel->findChild<QLineEdit*>(QStringLiteral("txtTrova"));
    const QRect box = trova->geometry();
    makePicture(QStringLiteral("imgLente"), panel, QRect(box.x(), box.y(), box.height(), box.height()),
                [side = box.height()] { return lente(side); });
    trova->setGeometry(box.adjusted(box.height() + 8, 0, 0, 0));
}

TfrmSospese::TfrmSospese(QWidget* parent)
    : DocumentStatusList(tdFattura, parent)
{
}

TfrmSospesi::TfrmSospesi(QWidget* parent)
    : DocumentStatusList(tdPreventivo, parent)
{
}

} // namespace varnelo
