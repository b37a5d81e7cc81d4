#pragma once
// The practice's logo as every printout takes it: "Logo.bmp" in the program
// folder, or the built-in euro picture when that file cannot be loaded.
#include <QImage>

namespace varnelo {

// A blue euro sign on white, 297 x 184: the picture shown whenever there is no usable logo.
QImage defaultLogo();

// The opaque 2 x 2 white picture that stands for "no logo".
QImage blankLogo();

// "Logo.bmp" from the program folder; a null picture when it is missing or unreadable.
QImage loadLogo();
// "Logo.bmp" from the program folder; the default picture when it is missing or unreadable.
QImage loadLogoOrDefault();

// Writes the picture as "Logo.bmp" in the program folder, at its own size, whole or
// not at all: a failed write leaves the previous file as it was. False on failure.
bool saveLogo(const QImage& picture);

// The logo as a window showed it: the picture of "Logo.bmp", or the built-in one when
// no file could be read.
struct ShownLogo {
    QImage picture;
    bool fromFile = false;
};
ShownLogo readShownLogo();
// Writes the picture as saveLogo does, unless it is still the one the window showed:
// another workstation may have changed the logo since, and a window whose user changed
// nothing must not put the old one back. The built-in picture shown for want of a file
// is written as before while the file is still missing or unreadable, since the
// printouts have a picture of their own for that case. True when nothing needed writing.
bool saveLogoIfChanged(const QImage& picture, const ShownLogo& shown);

} // namespace varnelo
