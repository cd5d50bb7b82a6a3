#include "application.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QPixmap>

// The icon's pictures, compiled in: reading the PNGs would load the image format
// plugins and libpng before the window could show.
#include "icons/pastrel-16.xpm"
#include "icons/pastrel-32.xpm"

namespace {

// The designed family where it is installed, otherwise Liberation Sans, which has
// Arial's metrics, close enough to the designed widths. Chosen once here rather than
// by a substitution: a family missing from the font database costs fontconfig
// queries for every font the window loads.
QString defaultFamily()
{
    const QString designed = QStringLiteral("MS Sans Serif");
    return QFontDatabase::families().contains(designed) ? designed : QStringLiteral("Liberation Sans");
}

} // namespace

void prepareApplication()
{
    // The default font of the window, its boxes and tooltips. Not a style sheet, whose
    // style and per-widget polish cost a good part of the start-up.
    QFont font(defaultFamily());
    font.setPixelSize(11);
    QApplication::setFont(font);
    QIcon icon;
    icon.addPixmap(QPixmap(pastrel_16_xpm));
    icon.addPixmap(QPixmap(pastrel_32_xpm));
    QApplication::setWindowIcon(icon);
}
