#include "application.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QPixmap>

// The icon's pictures, compiled in: reading the PNGs would load the image format
// plugins and libpng before the window could show.
#include "icons/pastrel-16.xpm"
#include "icons/pastrel-32.xpm"

void prepareApplication()
{
    // Liberation Sans has Arial's metrics, close enough to the designed widths.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    // The default font of the window, its boxes and tooltips. Not a style sheet, whose
    // style and per-widget polish cost a good part of the start-up.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    QApplication::setFont(font);
    QIcon icon;
    icon.addPixmap(QPixmap(pastrel_16_xpm));
    icon.addPixmap(QPixmap(pastrel_32_xpm));
    QApplication::setWindowIcon(icon);
}
