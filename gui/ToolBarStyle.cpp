/*
 * Styles a toolbar by giving it the object name tb and a style sheet whose rules are all scoped to
 * QToolBar#tb, so only that toolbar and its buttons change. The focus rule widens the border from
 * 1 to 2 pixels and cuts the padding from 4 to 3, so each side stays at 5 pixels and a focused
 * button keeps its size. Drop-down buttons do the same on the right, going from 16 to 15.
 */
#include "gui/ToolBarStyle.h"

#include <QToolBar>

namespace lumo {

namespace {

// The rules name the toolbar by its object name, so that menus and tooltips
// opened from it keep the platform's look.
const char *sheet = R"(
QToolBar#tb {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fdfdfe, stop:1 #e8edf3);
    border: none;
    border-bottom: 1px solid #c8d1dc;
    padding: 4px 6px;
    spacing: 3px;
}
QToolBar#tb::separator {
    background: #c8d1dc;
    width: 1px;
    margin: 5px 7px;
}
QToolBar#tb QToolButton {
    border: 1px solid transparent;
    border-radius: 5px;
    padding: 4px;
    background: transparent;
}
QToolBar#tb QToolButton:hover, QToolBar#tb QToolButton:focus {
    background: rgba(37, 116, 212, 0.09);
    border-color: rgba(37, 116, 212, 0.30);
}
QToolBar#tb QToolButton:checked {
    background: rgba(37, 116, 212, 0.16);
    border-color: rgba(37, 116, 212, 0.50);
}
QToolBar#tb QToolButton:pressed {
    background: rgba(37, 116, 212, 0.26);
}
QToolBar#tb QToolButton[popupMode="1"] {
    padding-right: 16px;
}
/* The keyboard focus (buttons take it by Tab only) is a solid frame that
   stands out from hover and checked alike; the padding gives back the
   wider border, so nothing moves. */
QToolBar#tb QToolButton:focus, QToolBar#tb QToolButton:checked:focus {
    border: 2px solid #1f5fa8;
    padding: 3px;
}
QToolBar#tb QToolButton[popupMode="1"]:focus {
    padding-right: 15px;
}
QToolBar#tb QToolButton::menu-button {
    border: none;
    border-left: 1px solid transparent;
    width: 14px;
}
QToolBar#tb QToolButton::menu-button:hover {
    border-left-color: rgba(37, 116, 212, 0.30);
}
)";

}

void ToolBarStyle::Apply(QToolBar *toolBar)
{
    // Without this object name, none of the sheet's #tb selectors would match.
    toolBar->setObjectName(QStringLiteral("tb"));
    // The sheet text is plain ASCII, so reading it as Latin-1 leaves it unchanged.
    toolBar->setStyleSheet(QString::fromLatin1(sheet));
}

} // namespace lumo
