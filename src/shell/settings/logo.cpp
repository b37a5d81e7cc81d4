#include "shell/settings/logo.h"

#include "platform/form.h"
#include "platform/services.h"

#include <QPainter>
#include <QPainterPath>
#include "platform/atomicFile.h"
#include "platform/regularFile.h"

#include <QBuffer>

namespace varnelo {

QImage defaultLogo()
{
    QImage img(297, 184, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The sign is drawn as a path centred on its own bounds, so it sits in the
    // middle whatever the font's side bearings are.
    QFont f = uiFont(QStringLiteral("Arial"), 150, true);
    QPainterPath sign;
    sign.addText(0, 0, f, QString(QChar(0x20AC)));
    const QRectF b = sign.boundingRect();
    sign.translate(img.width() / 2.0 - b.center().x(), img.height() / 2.0 - b.center().y());
    p.fillPath(sign, QColor(0x1F, 0x4E, 0x9C));
    return img;
}

QImage blankLogo()
{
    QImage img(2, 2, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

QImage loadLogo()
{
    const FileContent file = readRegularFile(programFile(QStringLiteral("Logo.bmp")));
    if (!file.read())
        return {};
    return QImage::fromData(file.bytes);
}

QImage loadLogoOrDefault()
{
    const QImage img = loadLogo();
    return img.isNull() ? defaultLogo() : img;
}

bool saveLogo(const QImage& picture)
{
    if (picture.isNull())
        return false;
    // A bitmap keeps no transparency: what would show through is the white of the page.
    QImage out = picture;
    if (out.hasAlphaChannel()) {
        QImage flat(out.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter p(&flat);
        p.drawImage(0, 0, out);
        p.end();
        out = flat;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!out.save(&buffer, "BMP"))
        return false;
    // The program's own file, like every output: a link under its name gives way to it.
    return writeFileAtomically(programFile(QStringLiteral("Logo.bmp")), bytes, AtALink::Replace);
}

ShownLogo readShownLogo()
{
    const QImage img = loadLogo();
    return img.isNull() ? ShownLogo{defaultLogo(), false} : ShownLogo{img, true};
}

bool saveLogoIfChanged(const QImage& picture, const ShownLogo& shown)
{
    if (picture == shown.picture && (shown.fromFile || !loadLogo().isNull()))
        return true;
    return saveLogo(picture);
}

} // namespace varnelo
