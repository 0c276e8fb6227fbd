/*
 * Replaces two standard icons, the text field's clear button and the toolbar's extension button,
 * with painted pictures, and takes every other icon from the wrapped style.
 */
#include "appearance/ReaderStyle.h"

#include "appearance/PaintedIcons.h"

ReaderStyle::ReaderStyle() = default;

QIcon ReaderStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                const QWidget* widget) const
{
    switch (standardIcon) {
    case SP_LineEditClearButton:
        return PaintedIcons::icon(PaintedIcons::ClearText);
    case SP_ToolBarHorizontalExtensionButton:
        return PaintedIcons::icon(PaintedIcons::MoreButtons);
    default:
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
}
