#include "application.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGroupBox>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOption>
#include <qdrawutil.h>

#include <algorithm>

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

// Fusion's group-box frame, drawn from Fusion's own picture the way Fusion draws it;
// the picture read by the built-in PNG reader, where Fusion reads it by file name,
// which loads every image-format plugin to ask whether it reads PNG.
class FusionGroupBoxFrame final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        const auto *box = qobject_cast<const QGroupBox *>(widget);
        if (element != PE_FrameGroupBox || !box || box->title().isEmpty()) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // The frame starts below the title, as Fusion places it in a box with one.
        constexpr int kTopMargin = 3;
        const int top = std::max(pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height()) + kTopMargin;
        qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6), picture());
    }

private:
    const QPixmap &picture() const
    {
        if (picture_.isNull()) {
            QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"), "png");
            reader.setAutoDetectImageFormat(false);
            picture_ = QPixmap::fromImage(reader.read());
        }
        return picture_;
    }

    mutable QPixmap picture_;
};

} // namespace

void prepareApplication()
{
    // The default font of the window, its boxes and tooltips. Not a style sheet, whose
    // style and per-widget polish cost a good part of the start-up.
    QFont font(defaultFamily());
    font.setPixelSize(11);
    QApplication::setFont(font);
    if (QApplication::style()->name() == u"fusion")
        QApplication::setStyle(new FusionGroupBoxFrame(QApplication::style()));
    QIcon icon;
    icon.addPixmap(QPixmap(pastrel_16_xpm));
    icon.addPixmap(QPixmap(pastrel_32_xpm));
    QApplication::setWindowIcon(icon);
}
