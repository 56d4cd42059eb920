/*
 * Shows the calculation functions as a captioned list, with the current entry's syntax in a framed
 * label below it, and asks for a syntax to be inserted through InsertRequested. Each item carries
 * its syntax under SyntaxRole. Changing the current item copies that syntax into the label, and
 * SelectedSyntax reads the label back. A click on the label or Enter in the list therefore inserts
 * whatever the label shows, while a double click emits the clicked item's own syntax. One event
 * filter, installed on both the list and the label, catches the mouse release and the key.
 */
#include "editors/calc/FunctionList.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace lumo {

namespace {

// The item data role that holds the syntax string; the item's visible text is the label.
constexpr int SyntaxRole = Qt::UserRole;

} // namespace

// Built on the first call and shared by every FunctionList; the order here is the order of the
// list.
const QList<FunctionList::Entry> &FunctionList::Entries()
{
    static const QList<Entry> entries{
        {QStringLiteral("Zufallszahl von Zahlenraum"), QStringLiteral("Zufall(von,bis)")},
        {QStringLiteral("Zufall aus Liste"), QStringLiteral("ZufallAus(erst,zweit,dritt,...)")},
        {QStringLiteral("Absolutwert"), QStringLiteral("Absolut(zahl)")},
        {QStringLiteral("Cosinus"), QStringLiteral("Cosinus(zahl)")},
        {QStringLiteral("Aufrunden"), QStringLiteral("Aufrunden(zahl)")},
        {QStringLiteral("Abrunden"), QStringLiteral("Abrunden(zahl)")},
        {QStringLiteral("Logarithmus"), QStringLiteral("Log(zahl)")},
        {QStringLiteral("Potenz"), QStringLiteral("Potenz(zahl,exponent)")},
        {QStringLiteral("Runden"), QStringLiteral("Runden(zahl)")},
        {QStringLiteral("Sinus"), QStringLiteral("Sinus(zahl)")},
        {QStringLiteral("Quadratwurzel"), QStringLiteral("Wurzel(zahl)")},
        {QStringLiteral("Tangens"), QStringLiteral("Tangens(zahl)")},
        {QStringLiteral("Addition"), QStringLiteral("zahl + zahl")},
        {QStringLiteral("Subtraktion"), QStringLiteral("zahl - zahl")},
        {QStringLiteral("Multiplikation"), QStringLiteral("zahl * zahl")},
        {QStringLiteral("Division"), QStringLiteral("zahl / zahl")},
        {QStringLiteral("Rest aus Division"), QStringLiteral("Rest(dividend, divisor)")},
        {QStringLiteral("Zahlwort"), QStringLiteral("Zahlwort(ganzzahl)")},
    };
    return entries;
}

FunctionList::FunctionList(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    lblCaption = new QLabel(QStringLiteral("&Funktionen"), this);
    lblCaption->setObjectName(QStringLiteral("lblFunctionsCaption"));
    lstFunctions = new QListWidget(this);
    lstFunctions->setObjectName(QStringLiteral("lstFunctions"));
    lstFunctions->setAccessibleName(QStringLiteral("Funktionen"));
    lstFunctions->setToolTip(QStringLiteral("Doppelklick oder Eingabetaste fügt die Funktion in den Code ein"));
    lblCaption->setBuddy(lstFunctions);
    // Each item shows its label, and its tooltip repeats the syntax that SyntaxRole stores.
    for (const Entry &entry : Entries()) {
        auto *item = new QListWidgetItem(entry.label, lstFunctions);
        item->setData(SyntaxRole, entry.syntax);
        item->setToolTip(entry.syntax);
    }
    // As wide as the longest label, so no entry is cut off.
    lstFunctions->setMinimumWidth(lstFunctions->sizeHintForColumn(0) + 2 * lstFunctions->frameWidth()
                                  + lstFunctions->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);
    // The list's key presses pass through eventFilter first, so Enter can be taken before the list
    // handles it.
    lstFunctions->installEventFilter(this);

    lblFunctions = new QLabel(this);
    lblFunctions->setObjectName(QStringLiteral("lblFunctions"));
    lblFunctions->setAccessibleName(QStringLiteral("Syntax der Funktion"));
    lblFunctions->setToolTip(QStringLiteral("Klicken fügt die Funktion in den Code ein"));
    // The syntax is shown in a fixed-width font, unlike the list.
    lblFunctions->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lblFunctions->setCursor(Qt::PointingHandCursor);
    // Word wrap keeps a long syntax such as the ZufallAus entry inside the column, which is as
    // wide as the list.
    lblFunctions->setWordWrap(true);
    lblFunctions->setFrameShape(QFrame::StyledPanel);
    lblFunctions->setMargin(3);
    lblFunctions->installEventFilter(this);

    layout->addWidget(lblCaption);
    layout->addWidget(lstFunctions, 1);
    layout->addWidget(lblFunctions);

    // A null item, as when the list has no current row, empties the label, and SelectedSyntax then
    // returns an empty string.
    connect(lstFunctions, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        lblFunctions->setText(item ? item->data(SyntaxRole).toString() : QString());
    });
    connect(lstFunctions, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        Q_EMIT InsertRequested(item->data(SyntaxRole).toString());
    });
    // Making row 0 current fires currentItemChanged, so the label starts out showing
    // "Zufall(von,bis)" rather than nothing.
    lstFunctions->setCurrentRow(0);
}

QString FunctionList::SelectedSyntax() const
{
    return lblFunctions->text();
}

bool FunctionList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblFunctions && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Only a left-button release inserts, and only when the label holds a syntax.
        if (mouse->button() == Qt::LeftButton && !SelectedSyntax().isEmpty())
            Q_EMIT InsertRequested(SelectedSyntax());
        // The release is not consumed; the label still receives it.
        return false;
    }
    if (watched == lstFunctions && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter without a current item falls through to the base class; returning true keeps the
        // list itself from handling this key.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && lstFunctions->currentItem()) {
            Q_EMIT InsertRequested(SelectedSyntax());
            return true;
        }
    }
    // Every other event gets the base class's default filtering.
    return QWidget::eventFilter(watched, event);
}

} // namespace lumo
