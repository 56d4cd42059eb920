/*
 * The head-data page: a scrolling form of line edits, an editable language list and a checkbox,
 * built once in the constructor. Read shows a PageHead from the document store, and Save writes
 * the shown fields back through HeadRules only when something changed. Each field raises its own
 * changed flag on any change of content, even one made by code, so callers clear the flags after
 * showing stored values. Reset refills the fields from the program settings, today's date and
 * optionally a new GUID without saving, while the save button stores the fields as program
 * defaults. The language text is turned into its code when picked from the list or when the author
 * leaves the field.
 */
#include "editors/document/ucSettings.h"

#include "platform/Guid.h"
#include "document/HeadRecord.h"
#include "document/HeadRules.h"
#include "gui/ProgramContext.h"
#include "platform/RunCommand.h"
#include "gui/StoredField.h"
#include "platform/UserDialogs.h"
#include "document/cModel.h"
#include "platform/cSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionFrame>

namespace lumo {

namespace {

// "Trebuchet MS" where it is installed; otherwise the closest humanist sans
// of a Linux desktop, at the desktop's size.
QFont editorFont(QFont font)
{
    const QStringList wanted{QStringLiteral("Trebuchet MS"), QStringLiteral("Noto Sans"),
                             QStringLiteral("DejaVu Sans")};
    // The wanted families are kept in their order of preference, and only the installed ones are
    // passed on, so the font matcher falls back through the list; with none installed the passed
    // family stays and only the sans-serif hint applies.
    const QStringList installed = QFontDatabase::families();
    QStringList families;
    for (const QString &family : wanted) {
        if (installed.contains(family, Qt::CaseInsensitive))
            families << family;
    }
    if (!families.isEmpty())
        font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// A line edit just wide enough for sample in the editor's font and style.
void fitWidth(QLineEdit *edit, const QString &sample)
{
    // The frame option carries the edit's state, font and frame width, so the style computes the
    // same outer size it paints.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QMargins margins = edit->textMargins();
    // The sample's advance plus the text margins and 8 pixels of slack; sizeFromContents then adds
    // the frame and padding of the current style.
    const int text = edit->fontMetrics().horizontalAdvance(sample) + margins.left() + margins.right() + 8;
    const QSize size = edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option,
                                                       QSize(text, edit->fontMetrics().height()), edit);
    // Never narrower than the style's minimum; equal minimum and maximum fix the width, so layouts
    // do not stretch the short field.
    const int width = std::max(size.width(), edit->minimumSizeHint().width());
    edit->setMinimumWidth(width);
    edit->setMaximumWidth(width);
}

// What the author may type into the short fields ("999", "dd.mm.yyyy");
// a longer stored text is still shown whole.
constexpr int VersionTypingLimit = 3;
constexpr int DateTypingLimit = 10;

// Strips every access-key mark, e.g. "T&hema:" becomes "Thema:", for accessible names.
QString withoutAccessKey(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

} // namespace

// Owned through a raw pointer and deleted in the destructor; it is never moved, so the flag
// pointers and the lambdas that capture it by reference stay valid for the widget's lifetime.
struct ucSettings::Ui
{
    QLineEdit *txtTitle = nullptr;
    QLineEdit *txtDescription = nullptr;
    QLineEdit *txtPageTopic = nullptr;
    QLineEdit *txtAudience = nullptr;
    QLineEdit *txtAuthor = nullptr;
    QLineEdit *txtCopyright = nullptr;
    QLineEdit *txtID = nullptr;
    QLineEdit *txtVersion = nullptr;
    QComboBox *cmbContentLanguage = nullptr;
    QLineEdit *txtPageType = nullptr;
    QLineEdit *txtDate = nullptr;
    QCheckBox *chkInclude = nullptr;
    QPushButton *cmdNewId = nullptr;
    QPushButton *cmdReset = nullptr;
    QPushButton *cmdSave = nullptr;

    // The language as read or reset, which leaving the field leaves alone.
    QString shownLanguage;

    // One changed flag per field, set by every change of its content.
    QList<bool *> flags;
    // Each flag is registered in flags as its control is made, so DataChanged and SetDataChanged
    // cover all of them without naming them.
    bool titleChanged = false, descriptionChanged = false, pageTopicChanged = false, audienceChanged = false,
         authorChanged = false, copyrightChanged = false, idChanged = false, versionChanged = false,
         languageChanged = false, pageTypeChanged = false, dateChanged = false, includeChanged = false;
};

ucSettings::ucSettings(ProgramContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_ui(new Ui)
{
    // m_ui must exist before buildUi, which fills its pointers.
    buildUi();
}

ucSettings::~ucSettings()
{
    delete m_ui;
}

void ucSettings::buildUi()
{
    Ui &ui = *m_ui;
    setObjectName(QStringLiteral("ucSettings"));
    setAccessibleName(QStringLiteral("Kopfdaten"));
    setFont(editorFont(font()));

    // The fields sit in a scroll area, so a small window or a large font
    // scrolls instead of cutting fields off.
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setAccessibleName(QStringLiteral("Kopfdaten"));
    // The page gets its parent only through setWidget, which takes ownership of it.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ucSettingsPage"));
    scroll->setWidget(page);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    auto *grid = new QGridLayout(page);
    const int gap = style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
    grid->setContentsMargins(2 * gap + 6, 2 * gap + 6, 2 * gap + 6, 2 * gap + 6);
    // Column 1 takes the spare width; column 2 holds only the New ID button.
    grid->setColumnStretch(1, 1);

    auto lineEdit = [&](const char *name, bool *flag) {
        auto *edit = new QLineEdit(page);
        edit->setObjectName(QLatin1String(name));
        // textChanged also fires on setText, so showing stored values raises the flag as well;
        // Read clears it again afterwards.
        connect(edit, &QLineEdit::textChanged, this, [flag] { *flag = true; });
        ui.flags << flag;
        return edit;
    };
    auto label = [&](const QString &caption, QWidget *buddy) {
        auto *l = new QLabel(caption, page);
        // The buddy gives the label's access key to the field, and the field's accessible name is
        // the caption without its mark.
        l->setBuddy(buddy);
        buddy->setAccessibleName(withoutAccessKey(caption));
        return l;
    };
    auto button = [&](const QString &caption, const char *name) {
        auto *b = new QPushButton(caption, page);
        b->setObjectName(QLatin1String(name));
        b->setAccessibleName(withoutAccessKey(caption));
        b->setAutoDefault(false);
        return b;
    };

    ui.txtTitle = lineEdit("txtTitle", &ui.titleChanged);
    ui.txtDescription = lineEdit("txtDescription", &ui.descriptionChanged);
    ui.txtPageTopic = lineEdit("txtPageTopic", &ui.pageTopicChanged);
    ui.txtAudience = lineEdit("txtAudience", &ui.audienceChanged);
    ui.txtAuthor = lineEdit("txtAuthor", &ui.authorChanged);
    ui.txtCopyright = lineEdit("txtCopyright", &ui.copyrightChanged);
    ui.txtID = lineEdit("txtID", &ui.idChanged);
    ui.txtVersion = lineEdit("txtVersion", &ui.versionChanged);

    ui.cmbContentLanguage = new QComboBox(page);
    ui.cmbContentLanguage->setObjectName(QStringLiteral("cmbContentLanguage"));
    ui.cmbContentLanguage->setEditable(true);
    // Typed text is not added to the list of languages; the list stays as HeadRules supplies it.
    ui.cmbContentLanguage->setInsertPolicy(QComboBox::NoInsert);
    ui.cmbContentLanguage->addItems(HeadRules::Languages());
    ui.cmbContentLanguage->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Both are filtered because the focus may leave from the combo box or from its inner line
    // edit; see eventFilter.
    ui.cmbContentLanguage->installEventFilter(this);
    ui.cmbContentLanguage->lineEdit()->installEventFilter(this);
    connect(ui.cmbContentLanguage, &QComboBox::editTextChanged, this, [&ui] { ui.languageChanged = true; });
    // A language chosen from the list stands for its code at once, so that a
    // save that does not move the focus (a shortcut, a toolbar button) stores
    // the code and not the whole entry.
    connect(ui.cmbContentLanguage, &QComboBox::activated, this, [&ui] {
        ui.cmbContentLanguage->setEditText(HeadRules::LanguageCode(ui.cmbContentLanguage->currentText()));
    });
    // Registered by hand, since the combo box is not made by the lineEdit helper.
    ui.flags << &ui.languageChanged;

    ui.txtPageType = lineEdit("txtPageType", &ui.pageTypeChanged);
    ui.txtDate = lineEdit("txtDate", &ui.dateChanged);

    ui.chkInclude = new QCheckBox(QStringLiteral("Script und Style Sheet Dateien einbinden"), page);
    ui.chkInclude->setObjectName(QStringLiteral("chkInclude"));
    ui.chkInclude->setAccessibleName(ui.chkInclude->text());
    // toggled fires only on a real change of state, so showing an unchanged include flag raises
    // nothing.
    connect(ui.chkInclude, &QCheckBox::toggled, this, [&ui] { ui.includeChanged = true; });
    ui.flags << &ui.includeChanged;

    ui.cmdNewId = button(QStringLiteral("&Neue ID"), "cmdNewId");
    ui.cmdReset = button(QStringLiteral("&Zurücksetzen"), "cmdReset");
    ui.cmdSave = button(QStringLiteral("Als Standard speichern"), "cmdSave");
    connect(ui.cmdNewId, &QPushButton::clicked, this, &ucSettings::cmdNewId_Click);
    connect(ui.cmdReset, &QPushButton::clicked, this, &ucSettings::cmdReset_Click);
    connect(ui.cmdSave, &QPushButton::clicked, this, &ucSettings::cmdSave_Click);

    QPalette grey = ui.txtID->palette();
    grey.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
    ui.txtID->setPalette(grey);
    // The ID limit binds typing only; showFields passes it so that a longer stored ID is still
    // shown whole.
    ui.txtID->setMaxLength(cModel::MaxLengthGuid);
    ui.txtVersion->setMaxLength(VersionTypingLimit);
    ui.txtVersion->setAlignment(Qt::AlignCenter);
    // The sample is one character wider than the three typable ones, leaving room for the caret.
    fitWidth(ui.txtVersion, QStringLiteral("0000"));
    ui.txtDate->setMaxLength(DateTypingLimit);
    ui.txtDate->setAlignment(Qt::AlignCenter);
    // Eleven characters of sample for the ten of "dd.mm.yyyy".
    fitWidth(ui.txtDate, QStringLiteral("00.00.00000"));
    // Wide enough for a whole GUID, which is what the field always holds.
    ui.txtID->setMinimumWidth(ui.txtID->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 40);

    // One counter serves wholeRow and the hand-built rows below, so grid rows follow the order of
    // the code.
    int row = 0;
    auto wholeRow = [&](const QString &caption, QWidget *field) {
        grid->addWidget(label(caption, field), row, 0);
        grid->addWidget(field, row, 1, 1, 2);
        ++row;
    };
    wholeRow(QStringLiteral("&Titel:"), ui.txtTitle);
    wholeRow(QStringLiteral("&Beschreibung:"), ui.txtDescription);
    wholeRow(QStringLiteral("T&hema:"), ui.txtPageTopic);
    wholeRow(QStringLiteral("&Zielgruppe:"), ui.txtAudience);
    wholeRow(QStringLiteral("&Autor:"), ui.txtAuthor);
    wholeRow(QStringLiteral("&Urheber:"), ui.txtCopyright);

    grid->addWidget(label(QStringLiteral("&ID:"), ui.txtID), row, 0);
    grid->addWidget(ui.txtID, row, 1);
    // The ID field ends at column 1, so the button takes the column the other rows span into.
    grid->addWidget(ui.cmdNewId, row, 2);
    ++row;

    // Version and language share a row, as do type and date: short fields.
    auto *versionRow = new QHBoxLayout;
    versionRow->addWidget(ui.txtVersion);
    versionRow->addSpacing(3 * gap);
    versionRow->addWidget(label(QStringLiteral("&Sprache:"), ui.cmbContentLanguage));
    versionRow->addWidget(ui.cmbContentLanguage);
    versionRow->addStretch(1);
    grid->addWidget(label(QStringLiteral("&Version:"), ui.txtVersion), row, 0);
    grid->addLayout(versionRow, row, 1, 1, 2);
    ++row;

    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(ui.txtPageType, 1);
    typeRow->addSpacing(3 * gap);
    typeRow->addWidget(label(QStringLiteral("&Datum:"), ui.txtDate));
    typeRow->addWidget(ui.txtDate);
    grid->addWidget(label(QStringLiteral("&Typ:"), ui.txtPageType), row, 0);
    grid->addLayout(typeRow, row, 1, 1, 2);
    ++row;

    // A gap-high empty row separates the checkbox; row++ moves on after each use.
    grid->addItem(new QSpacerItem(0, gap), row++, 0);
    grid->addWidget(ui.chkInclude, row++, 1, 1, 2);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ui.cmdReset);
    buttons->addWidget(ui.cmdSave);
    grid->addItem(new QSpacerItem(0, 2 * gap), row++, 0);
    grid->addLayout(buttons, row++, 0, 1, 3);
    // The stretch sits on the empty row after the buttons, keeping the fields at the top of a tall
    // page.
    grid->setRowStretch(row, 1);

    // The list's own line takes the focus and is what a screen reader
    // names.
    ui.cmbContentLanguage->lineEdit()->setAccessibleName(ui.cmbContentLanguage->accessibleName());

    const QList<QWidget *> order{ui.txtTitle,    ui.txtDescription,        ui.txtPageTopic, ui.txtAudience,
                                 ui.txtAuthor,   ui.txtCopyright,          ui.txtID,        ui.cmdNewId,
                                 ui.txtVersion,  ui.cmbContentLanguage,    ui.txtPageType,  ui.txtDate,
                                 ui.chkInclude,  ui.cmdReset,              ui.cmdSave};
    // Chains the fifteen widgets pairwise, fourteen calls, so Tab follows the visible order.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

void ucSettings::showFields(const PageHead &fields)
{
    Ui &ui = *m_ui;
    // Whole, whatever was stored: the typing limits of ID, version and date
    // do not cut a text read from a document.
    StoredField::Show(ui.txtTitle, fields.title);
    StoredField::Show(ui.txtDescription, fields.description);
    StoredField::Show(ui.txtPageTopic, fields.pageTopic);
    StoredField::Show(ui.txtAudience, fields.audience);
    StoredField::Show(ui.txtAuthor, fields.author);
    StoredField::Show(ui.txtCopyright, fields.copyright);
    StoredField::Show(ui.txtID, fields.id, cModel::MaxLengthGuid);
    StoredField::Show(ui.txtVersion, fields.version, VersionTypingLimit);
    StoredField::Show(ui.cmbContentLanguage->lineEdit(), fields.contentLanguage);
    // Kept for eventFilter, which leaves this language alone when the author only passes through
    // the field.
    ui.shownLanguage = fields.contentLanguage;
    StoredField::Show(ui.txtPageType, fields.pageType);
    StoredField::Show(ui.txtDate, fields.date, DateTypingLimit);
    ui.chkInclude->setChecked(fields.includeScript);
}

void ucSettings::Read()
{
    // Reads the head from the document's store, passing HeadRecord::NewQuizDefaults, and shows it.
    showFields(HeadRecord::Read(m_context.document.Store(), HeadRecord::NewQuizDefaults()));
    // Undoes the flags raised by the setText calls in showFields; without it every freshly read
    // document would count as edited.
    SetDataChanged(false);
}

void ucSettings::Save(bool force)
{
    // Errors are tagged with this procedure's name by withErrorTag.
    withErrorTag(u" ucSettings.Save.", [&] {
        // Nothing is written unless a field changed or the caller forces it.
        if (!DataChanged() && !force)
            return;
        // Write reports whether the store really changed; only then is the document marked as
        // modified, but the flags are cleared either way.
        const bool changed = HeadRules::Write(m_context.document.Store(), Fields());
        if (changed)
            m_context.document.MarkModified();
        SetDataChanged(false);
    });
}

void ucSettings::Reset(bool newId)
{
    // Starts from the shown fields, so the ID stays unless a new one is asked for; without program
    // settings only the date, and perhaps the ID, change.
    PageHead fields = Fields();
    if (const cSettings *settings = m_context.settings.get()) {
        fields.title = settings->Title();
        fields.description = settings->Description();
        fields.pageTopic = settings->PageTopic();
        fields.audience = settings->Audience();
        fields.pageType = settings->PageType();
        fields.author = settings->Author();
        fields.copyright = settings->Copyright();
        fields.version = settings->Version();
        fields.contentLanguage = settings->ContentLanguage();
        fields.includeScript = settings->HeadIncludes();
    }
    // Always ten characters for a four-digit year, which fits DateTypingLimit.
    fields.date = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (newId)
        fields.id = NewGuid();
    // The flags are not cleared: reset values count as edits and reach the store on the next Save.
    showFields(fields);
}

bool ucSettings::DataChanged() const
{
    // True as soon as any one flag is raised.
    for (const bool *flag : std::as_const(m_ui->flags)) {
        if (*flag)
            return true;
    }
    return false;
}

void ucSettings::SetDataChanged(bool changed)
{
    for (bool *flag : std::as_const(m_ui->flags))
        *flag = changed;
}

bool ucSettings::IncludeScript() const
{
    return m_ui->chkInclude->isChecked();
}

QString ucSettings::GetTitle() const
{
    return m_ui->txtTitle->text();
}

PageHead ucSettings::Fields() const
{
    const Ui &ui = *m_ui;
    PageHead fields;
    fields.title = ui.txtTitle->text();
    fields.description = ui.txtDescription->text();
    fields.pageTopic = ui.txtPageTopic->text();
    fields.audience = ui.txtAudience->text();
    fields.pageType = ui.txtPageType->text();
    fields.date = ui.txtDate->text();
    fields.author = ui.txtAuthor->text();
    fields.copyright = ui.txtCopyright->text();
    fields.id = ui.txtID->text();
    fields.version = ui.txtVersion->text();
    // The combo box's current text: a language code once picked from the list or after leaving the
    // field, otherwise the text as typed.
    fields.contentLanguage = ui.cmbContentLanguage->currentText();
    fields.includeScript = ui.chkInclude->isChecked();
    return fields;
}

void ucSettings::cmdNewId_Click()
{
    // Yes is the default answer; setText raises the ID's changed flag like typing would.
    if (UserDialogs::instance().message(QStringLiteral("Neue eindeutige ID erzeugen und einfügen?"),
                                        QStringLiteral("Neue ID"), UserDialogs::Icon::Question,
                                        UserDialogs::Buttons::YesNo, UserDialogs::Answer::Yes)
        == UserDialogs::Answer::Yes)
        m_ui->txtID->setText(NewGuid());
}

void ucSettings::cmdReset_Click()
{
    const auto answer = UserDialogs::instance().message(
        QStringLiteral("Soll beim Zurücksetzen der Felder eine neue ID vergeben werden?"),
        QStringLiteral("Felder auf Standardwerte zurücksetzen..."), UserDialogs::Icon::Question,
        UserDialogs::Buttons::YesNoCancel, UserDialogs::Answer::No);
    // Escape or closing the box is a slip, not a choice: every field stays.
    if (answer == UserDialogs::Answer::Cancel)
        return;
    // Yes resets with a new GUID, No keeps the shown ID.
    Reset(answer == UserDialogs::Answer::Yes);
}

void ucSettings::cmdSave_Click()
{
    RunCommand(
        u" ucSettings.cmdSave_Click.",
        [&] {
            cSettings *settings = m_context.settings.get();
            if (!settings)
                return;
            const PageHead fields = Fields();
            settings->SetTitle(fields.title);
            settings->SetDescription(fields.description);
            settings->SetPageTopic(fields.pageTopic);
            settings->SetAudience(fields.audience);
            settings->SetPageType(fields.pageType);
            settings->SetAuthor(fields.author);
            settings->SetCopyright(fields.copyright);
            settings->SetVersion(fields.version);
            settings->SetContentLanguage(fields.contentLanguage);
            settings->SaveSettings();
        },
        m_context.Title());
}

bool ucSettings::eventFilter(QObject *watched, QEvent *event)
{
    QComboBox *language = m_ui->cmbContentLanguage;
    if (event->type() == QEvent::FocusOut && (watched == language || watched == language->lineEdit())) {
        // Opening the list takes the focus for a moment; that is no leaving.
        // Passing through the field is no edit either: a stored language
        // that the author did not touch stays as it was.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        const QString text = language->currentText();
        // More than two characters and different from the shown language, e.g. "Deutsch" typed, is
        // turned into its code; a two-character text such as "de" and a shown language the author
        // only tabbed through stay as they are.
        if (reason != Qt::PopupFocusReason && text.size() > 2 && text != m_ui->shownLanguage)
            language->setEditText(HeadRules::LanguageCode(text));
    }
    // The event always goes on to the base class; the filter never swallows it.
    return QWidget::eventFilter(watched, event);
}

} // namespace lumo
